/*
 * Keeps the application's process-wide settings and its quit request in one shared state object,
 * which the static methods read and write without locking. Start-up code is expected to fill in
 * names and paths through the setters, since they are empty until then. Quitting is a request that
 * stays raised until it is cleared. URL calls keep nothing here and go straight to the URL opener.
 */
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/external/url/UrlOpener.h"

namespace engine {

namespace {
struct AppState {
#ifdef __EMSCRIPTEN__
    RuntimePlatform platform = RuntimePlatform::WebGLPlayer;
#else
    // Every build outside Emscripten starts with this value, whatever system it runs on, until
    // SetPlatform is called.
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
#endif
    bool development = false;
    std::string productName;
    std::string version = "1.0.0";
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    int targetFrameRate = -1;
    bool quit = false;
};
// Built on first use, so it is ready even when another file's static initialiser calls in.
AppState& S() {
    static AppState state;
    return state;
}
} // namespace

RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }
bool Application::isMobilePlatform() {
    return S().platform == RuntimePlatform::Android || S().platform == RuntimePlatform::IPhonePlayer;
}
bool Application::isDevelopmentBuild() { return S().development; }
void Application::SetDevelopmentBuild(bool development) { S().development = development; }
// Returns a reference to the stored string, so a later SetProductName changes what the holder
// sees; the other string getters behave alike.
const std::string& Application::productName() { return S().productName; }
void Application::SetProductName(std::string name) { S().productName = std::move(name); }
const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }
const std::string& Application::persistentDataPath() { return S().persistentDataPath; }
void Application::SetPersistentDataPath(std::string path) { S().persistentDataPath = std::move(path); }
const std::string& Application::streamingAssetsPath() { return S().streamingAssetsPath; }
void Application::SetStreamingAssetsPath(std::string path) { S().streamingAssetsPath = std::move(path); }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
// Only raises the flag; nothing ends until a caller polls quitRequested.
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ClearQuitRequest() { S().quit = false; }
void Application::OpenURL(const std::string& url) { url::Open(url); }
const std::vector<std::string>& Application::openedURLs() { return url::Opened(); }
void Application::ClearOpenedURLs() { url::ClearOpened(); }

} // namespace engine
