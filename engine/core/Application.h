#pragma once
// What the game asks of the application: platform kind, version, folders,
// frame rate, quitting and opening addresses. The host fills it in at start-up.
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WebGLPlayer, Android, IPhonePlayer, tvOS };

class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool isMobilePlatform();
    static bool isEditor() { return false; }
    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // The name a window shows; the game sets it at start-up.
    static const std::string& productName();
    static void SetProductName(std::string name);

    static const std::string& version();
    static void SetVersion(std::string version);

    // Saves and other per-user files.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // Shipped content; the level builder writes below it.
    static const std::string& streamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    static void Quit();
    static bool quitRequested();
    static void ClearQuitRequest();

    // http and https only (engine/external/url): recorded, and handed to the
    // browser or store by a window or page host.
    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& openedURLs();
    static void ClearOpenedURLs();
};

} // namespace engine
