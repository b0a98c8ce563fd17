#pragma once
// One advert network behind the service library's advert manager: it keeps an
// advert loaded, shows it, and turns the network's end of an advert into one of
// three outcomes for the caller (watched, failed, closed early).
#include <functional>
#include <memory>
#include <string>

namespace Tavrin {

class TavAdModule : public std::enable_shared_from_this<TavAdModule> {
public:
    static constexpr const char* kLogTag = "TavAdModule";
    using Action = std::function<void()>;
    using FailureAction = std::function<void(const std::string&)>;

    virtual ~TavAdModule() = default;

    // A module configured and loading, as every module starts.
    template <class T, class... Args> static std::shared_ptr<T> Make(Args&&... args) {
        auto module = std::make_shared<T>(std::forward<Args>(args)...);
        module->Construct();
        return module;
    }

    std::string placementID;
    bool fetching = false;
    Action adWatchSuccessCallback;
    FailureAction adWatchFailureCallback;
    Action adWatchAbortedCallback;

    // The module's name, as the provider and analytics report it.
    virtual std::string Name() const = 0;

    virtual void Configure() = 0;
    virtual bool AdAvailable() = 0;
    virtual bool IsCompatiblePlatform() { return true; }
    virtual void ShowTestSuite() = 0;
    virtual void OnApplicationPause(bool) {}

    void Fetch(bool forceFetch = false);
    void ShowAd(const std::string& placement, Action onSuccess, FailureAction onFailure, Action onAborted = {});

protected:
    virtual void FetchInternal() = 0;
    virtual void OnFetchSuccess();
    virtual void OnFetchFailed(const std::string& error);
    virtual void ShowInternal() = 0;
    virtual void OnAdWatchSuccess();
    virtual void OnAdWatchFailure(const std::string& error);
    virtual void OnAdWatchAborted();

    // Configure, then start a load unless one is ready and under way.
    void Construct();
    // A weak handle, for network callbacks and routines that may outlive the module.
    std::weak_ptr<TavAdModule> Weak() { return weak_from_this(); }
};

} // namespace Tavrin
