#pragma once
// Content by path: text assets read from the content folder, and assets the
// game registers or builds on demand (templates, audio clips, mixers, any other
// type). Paths follow ResourcePath's rules. Main thread only; process-wide.
//
// Text assets: "Levels/Level1" is the first of Levels/Level1.txt, .json, .xml
// and Levels/Level1 itself (so a path that already has its extension works too);
// text registered with RegisterText comes before any file.
//
// Assets: Load<T>(path) looks in the registry first, then in the cache of what
// the loaders built, then asks each loader of that type in the order they were
// added; the first result is cached. A miss returns null and logs one line each
// time it happens (Find<T> is the quiet form, for searches that expect misses).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Template.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Texture;

// What a log line calls an asset of type T; specialise for the game's own types.
template <class T> struct ResourceKind {
    static constexpr const char* name = "asset";
};
template <> struct ResourceKind<Template> {
    static constexpr const char* name = "template";
};
template <> struct ResourceKind<AudioClip> {
    static constexpr const char* name = "audio clip";
};
template <> struct ResourceKind<AudioMixer> {
    static constexpr const char* name = "audio mixer";
};
template <> struct ResourceKind<Texture> {
    static constexpr const char* name = "texture";
};

struct FolderEntry {
    std::string name;  // as on disk, with its extension
    std::string path;  // resource path of the entry, usable with LoadText and ListFolder
    bool isFolder = false;
};

class Resources {
public:
    using AnyPtr = std::shared_ptr<const void>;
    using AnyLoader = std::function<AnyPtr(const std::string& path)>;

    // ---- the content folder ----
    // Logs when it is not a folder (and uses it anyway).
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& contentRoot();
    static bool hasContentRoot();
    // Start-up search: overrideDir when given (no fallback if it is missing), else
    // "content" next to the executable, else "content" in the source tree. One
    // error line when nothing is found. Does not set the content root.
    static std::optional<std::filesystem::path> FindContentRoot(const std::filesystem::path& executablePath,
                                                                const std::filesystem::path& overrideDir,
                                                                const std::filesystem::path& sourceDir);

    // ---- text assets and folders ----
    static void RegisterText(std::string_view path, std::string text);
    static std::optional<std::string> LoadText(std::string_view path);  // a UTF-8 byte-order mark is dropped
    // The file LoadText would read for this path (none for registered text or a miss; quiet).
    static std::optional<std::filesystem::path> FindTextFile(std::string_view path);
    // Files and folders of a content folder, sorted by name (byte order); names
    // starting with "." are left out. A missing folder logs and gives none.
    static std::vector<FolderEntry> ListFolder(std::string_view path);

    // ---- templates ----
    static void RegisterTemplate(std::string_view path, TemplatePtr templ) { Register<const Template>(path, std::move(templ)); }
    static TemplatePtr LoadTemplate(std::string_view path) { return Load<const Template>(path); }
    static TemplatePtr FindTemplate(std::string_view path) { return Find<const Template>(path); }
    // The registered templates below folder (sub-folders too), sorted by path.
    static std::vector<TemplatePtr> LoadAllTemplates(std::string_view folder) { return LoadAll<const Template>(folder); }
    static void AddTemplateLoader(std::function<TemplatePtr(const std::string& path)> loader) {
        AddLoader<const Template>(std::move(loader));
    }

    // ---- audio ----
    static void RegisterClip(std::string_view name, AudioClipPtr clip) { Register<AudioClip>(name, std::move(clip)); }
    static AudioClipPtr LoadClip(std::string_view name) { return Load<AudioClip>(name); }
    static void RegisterMixer(std::string_view name, AudioMixerPtr mixer) { Register<AudioMixer>(name, std::move(mixer)); }
    static AudioMixerPtr LoadMixer(std::string_view name) { return Load<AudioMixer>(name); }

    // ---- any asset type ----
    // Replaces what was registered (or cached) at that path; null unregisters.
    template <class T> static void Register(std::string_view path, std::shared_ptr<T> asset) {
        RegisterAny(Key<T>(), Kind<T>(), path, std::move(asset));
    }
    template <class T> static std::shared_ptr<T> Load(std::string_view path) {
        return Cast<T>(LoadAny(Key<T>(), Kind<T>(), path, true));
    }
    template <class T> static std::shared_ptr<T> Find(std::string_view path) {
        return Cast<T>(LoadAny(Key<T>(), Kind<T>(), path, false));
    }
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (AnyPtr& any : LoadAllAny(Key<T>(), folder)) out.push_back(Cast<T>(std::move(any)));
        return out;
    }
    template <class T> static void AddLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        if (!loader) return;
        AddLoaderAny(Key<T>(), [loader = std::move(loader)](const std::string& path) -> AnyPtr { return loader(path); });
    }

    // Forgets everything: registered and cached assets, texts, loaders and the content root.
    static void Clear();

private:
    template <class T> static std::type_index Key() { return std::type_index(typeid(std::remove_cv_t<T>)); }
    template <class T> static const char* Kind() { return ResourceKind<std::remove_cv_t<T>>::name; }
    template <class T> static std::shared_ptr<T> Cast(AnyPtr any) {
        return std::static_pointer_cast<T>(std::const_pointer_cast<void>(std::move(any)));
    }
    static void RegisterAny(std::type_index type, const char* kind, std::string_view path, AnyPtr asset);
    static AnyPtr LoadAny(std::type_index type, const char* kind, std::string_view path, bool logMiss);
    static std::vector<AnyPtr> LoadAllAny(std::type_index type, std::string_view folder);
    static void AddLoaderAny(std::type_index type, AnyLoader loader);
};

} // namespace engine
