/*
 * Exercises the asset registries: templates first, then clips, mixers and a plain struct. Each
 * test starts with the empty registry the fixture provides, registers assets or adds loaders, and
 * then looks them up by path. Lookups go to the registered assets first, then to the loaders in
 * the order they were added, and what a loader builds is kept for later lookups. The captured log
 * is checked nearly everywhere, because Load reports a miss while Find stays quiet.
 */
#include "ResourcesTestSupport.h"

#include "engine/core/GameObject.h"

#include <map>
#include <vector>

using namespace engine;
using resources_test::ResourcesTest;

namespace {

// The lambda copies the name, since the template can outlive the caller's string. The tests tell
// templates apart by pointer or by name().
TemplatePtr Named(const std::string& name) {
    return std::make_shared<Template>(name, [name]() -> GameObject& { return GameObject::Create(name); });
}

// A null entry turns into "<null>", so an unexpected one shows up as a readable mismatch in the
// comparison instead of a crash.
std::vector<std::string> Names(const std::vector<TemplatePtr>& templates) {
    std::vector<std::string> out;
    for (const TemplatePtr& t : templates) out.push_back(t ? t->name() : "<null>");
    return out;
}

TEST_F(ResourcesTest, TemplatesLoadByExactPath) {
    TemplatePtr mint = Named("Mintabelle");
    Resources::RegisterTemplate("Glimmets/Mintabelle", mint);
    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Mintabelle"), mint);
    // The doubled slash is dropped before the lookup, so both spellings reach the same entry.
    EXPECT_EQ(Resources::LoadTemplate("Glimmets//Mintabelle"), mint);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(Resources::LoadTemplate("Glimmets/mintabelle"), nullptr) << "paths are case-sensitive";
    EXPECT_EQ(Resources::LoadTemplate("Mintabelle"), nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Glimmets"), nullptr) << "a folder is not a template";
    // One line for each of the three failed loads above, and none for the successful ones.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Count("no template at \"Glimmets/mintabelle\""), 1);
}

TEST_F(ResourcesTest, FindTemplateMissesQuietly) {
    Resources::RegisterTemplate("Trinklets/Pawlets/Pip", Named("Pip"));
    EXPECT_EQ(Resources::FindTemplate("Glimmets/Pip"), nullptr);
    EXPECT_NE(Resources::FindTemplate("Trinklets/Pawlets/Pip"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, RegisteringAgainReplacesAndNullRemoves) {
    Resources::RegisterTemplate("Glimmets/Mintabelle", Named("Old"));
    Resources::RegisterTemplate("Glimmets/Mintabelle", Named("New"));
    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Mintabelle")->name(), "New");
    // Registering null takes the entry out altogether: it must not stay behind as a null element
    // in the folder listing checked below.
    Resources::RegisterTemplate("Glimmets/Mintabelle", nullptr);
    EXPECT_EQ(Resources::FindTemplate("Glimmets/Mintabelle"), nullptr);
    EXPECT_TRUE(Resources::LoadAllTemplates("Glimmets").empty());
}

TEST_F(ResourcesTest, LoadAllTemplatesTakesEverythingBelowAFolderInPathOrder) {
    // Seven paths, registered out of order. "GlimmetsExtra/Stray" begins with the same letters as
    // the folder "Glimmets" but is not below it, so a bare prefix comparison would wrongly list
    // it. "Glimmets/Sub/Deep" sorts between Mintabelle and Zed because whole paths are compared,
    // not depth.
    for (const char* path : {"Glimmets/Zed", "GlimmetsExtra/Stray", "Glimmets/Mintabelle", "Trinklets/Pawlets/Pip",
                             "Glimmets/Sub/Deep", "Glimmet", "Analytics/SessionTracker"})
        Resources::RegisterTemplate(path, Named(path));

    const std::vector<std::string> glimmets{"Glimmets/Mintabelle", "Glimmets/Sub/Deep", "Glimmets/Zed"};
    EXPECT_EQ(Names(Resources::LoadAllTemplates("Glimmets")), glimmets);
    EXPECT_EQ(Names(Resources::LoadAllTemplates("Glimmets/")), glimmets);
    EXPECT_EQ(Names(Resources::LoadAllTemplates("Trinklets")), (std::vector<std::string>{"Trinklets/Pawlets/Pip"}));
    EXPECT_EQ(Names(Resources::LoadAllTemplates("Analytics")),
              (std::vector<std::string>{"Analytics/SessionTracker"}));
    EXPECT_TRUE(Resources::LoadAllTemplates("Notifications/").empty());
    // The empty path is the top folder, so it takes in all seven registrations, including
    // "Glimmet", which has no folder.
    EXPECT_EQ(Resources::LoadAllTemplates("").size(), 7u);
    EXPECT_TRUE(log.Lines().empty()) << "an empty folder is not an error";
}

// A loader that builds the templates of one folder and counts its calls.
struct FolderLoader {
    // Ends in a slash, so that the prefix test in the call operator cannot match a longer folder
    // name.
    std::string folder;
    // Points to the test's own map: the loader is handed over as a temporary, so a map held by
    // value would be out of the test's reach. The map must outlive the calls.
    std::map<std::string, int>* calls;
    TemplatePtr operator()(const std::string& path) const {
        // Counted before the folder is checked, so a loader that declines leaves a trace too.
        // Asking the Trinklets loader for "Glimmets/Zed" adds one to "Trinklets/:Glimmets/Zed".
        ++(*calls)[folder + ":" + path];
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        if (path.rfind(folder, 0) != 0) return nullptr;
        return Named("built " + path);
    }
};

TEST_F(ResourcesTest, LoadersAreTriedInOrderAfterTheRegistryAndTheirResultsCached) {
    std::map<std::string, int> calls;
    Resources::RegisterTemplate("Glimmets/Mintabelle", Named("registered"));
    Resources::AddTemplateLoader(FolderLoader{"Trinklets/", &calls});
    Resources::AddTemplateLoader(FolderLoader{"Glimmets/", &calls});

    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Mintabelle")->name(), "registered");
    EXPECT_TRUE(calls.empty()) << "the registry answers first";

    TemplatePtr zed = Resources::LoadTemplate("Glimmets/Zed");
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(zed->name(), "built Glimmets/Zed");
    // The first loader was asked and declined, and the second then built the template: one call
    // each.
    EXPECT_EQ(calls, (std::map<std::string, int>{{"Trinklets/:Glimmets/Zed", 1}, {"Glimmets/:Glimmets/Zed", 1}}));

    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Zed"), zed) << "the built template is cached";
    EXPECT_EQ(Resources::FindTemplate("Glimmets//Zed"), zed);
    // Still the same two keys, so neither loader was asked about a new path, and the doubled slash
    // did not count as one.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls["Glimmets/:Glimmets/Zed"], 1);

    TemplatePtr pip = Resources::LoadTemplate("Trinklets/Pip");
    ASSERT_NE(pip, nullptr);
    EXPECT_EQ(calls.count("Glimmets/:Trinklets/Pip"), 0u) << "the first loader that builds it wins";
    // Zed was built and cached by now, yet only the registered Mintabelle is listed.
    EXPECT_TRUE(Resources::LoadAllTemplates("Glimmets").size() == 1u) << "LoadAll lists registered templates only";
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, LoaderMissesAreNotCachedAndLogOnePerLoad) {
    int calls = 0;
    bool ready = false;
    // Captures by reference, so flipping ready below changes the answer of the loader already
    // added.
    Resources::AddTemplateLoader([&](const std::string& path) -> TemplatePtr {
        ++calls;
        return ready ? Named(path) : nullptr;
    });
    EXPECT_EQ(Resources::LoadTemplate("EndGameTrinkletPrefabs/Pip"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    ready = true;  // e.g. the file has been written since
    EXPECT_NE(Resources::LoadTemplate("EndGameTrinkletPrefabs/Pip"), nullptr);
    // One call for each load. Had the first miss been remembered, the second load would have
    // returned null without asking the loader.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ResourcesTest, RegisteringOverridesWhatALoaderBuilt) {
    Resources::AddTemplateLoader([](const std::string& path) -> TemplatePtr { return Named("built"); });
    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Zed")->name(), "built");
    Resources::RegisterTemplate("Glimmets/Zed", Named("registered"));
    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Zed")->name(), "registered");
    // Removing the registration uncovers the loader again, so the next load answers "built" rather
    // than missing.
    Resources::RegisterTemplate("Glimmets/Zed", nullptr);
    EXPECT_EQ(Resources::LoadTemplate("Glimmets/Zed")->name(), "built");
}

TEST_F(ResourcesTest, LoaderMayLoadOtherResources) {
    Write("characters/Glimmets/Zed.json", "{\"name\": \"Zed\"}");
    // The loader calls back into Resources while LoadTemplate is still running, so a lookup has to
    // allow nested lookups. "Glimmets/Zed" becomes "characters/Glimmets/Zed", which finds the
    // .json file; its raw text serves as the template's name.
    Resources::AddTemplateLoader([](const std::string& path) -> TemplatePtr {
        std::optional<std::string> text = Resources::LoadText("characters/" + path);
        return text ? Named(*text) : nullptr;
    });
    TemplatePtr zed = Resources::LoadTemplate("Glimmets/Zed");
    ASSERT_NE(zed, nullptr);
    EXPECT_EQ(zed->name(), "{\"name\": \"Zed\"}");
}

TEST_F(ResourcesTest, ClearForgetsEverything) {
    Write("Levels/1.txt", "x");
    Resources::RegisterTemplate("Glimmets/Mintabelle", Named("Mintabelle"));
    Resources::RegisterText("Presets/Grass", "g");
    // Answers whatever path it is asked for, so a null for "Glimmets/Other" after Clear can only
    // mean that the loader itself is gone.
    Resources::AddTemplateLoader([](const std::string& path) { return Named(path); });
    Resources::RegisterClip("Click", AudioClip::Create("Click", 0.1));
    Resources::Clear();
    EXPECT_FALSE(Resources::hasContentRoot());
    EXPECT_EQ(Resources::FindTemplate("Glimmets/Mintabelle"), nullptr);
    EXPECT_EQ(Resources::FindTemplate("Glimmets/Other"), nullptr) << "loaders are gone too";
    EXPECT_EQ(Resources::Find<AudioClip>("Click"), nullptr);
    EXPECT_FALSE(Resources::LoadText("Presets/Grass").has_value());
}

// ---- other asset types --------------------------------------------------------

struct NotificationAsset {
    std::string id;
};

TEST_F(ResourcesTest, ClipsAndMixersHaveTheirOwnRegistries) {
    AudioClipPtr click = AudioClip::Create("Click", 0.1);
    Resources::RegisterClip("UI/Click", click);
    AudioMixerPtr mixer = AudioMixer::Create("Tav_AudioMixer");
    Resources::RegisterMixer("Tav_AudioMixer", mixer);
    EXPECT_EQ(Resources::LoadClip("UI/Click"), click);
    EXPECT_EQ(Resources::LoadMixer("Tav_AudioMixer"), mixer);
    EXPECT_EQ(Resources::FindTemplate("UI/Click"), nullptr) << "a clip is not a template";

    EXPECT_EQ(Resources::LoadClip("UI/Missing"), nullptr);
    EXPECT_EQ(log.Count("no audio clip at \"UI/Missing\""), 1);
    EXPECT_EQ(Resources::LoadMixer("Other"), nullptr);
    EXPECT_EQ(log.Count("no audio mixer at \"Other\""), 1);
}

TEST_F(ResourcesTest, AnyTypeCanBeRegisteredListedAndLoaded) {
    Resources::Register("Notifications/Return", std::make_shared<NotificationAsset>(NotificationAsset{"return"}));
    Resources::Register("Notifications/FreeGift", std::make_shared<NotificationAsset>(NotificationAsset{"gift"}));
    Resources::AddLoader<NotificationAsset>([](const std::string& path) -> std::shared_ptr<NotificationAsset> {
        return path == "Notifications/Late" ? std::make_shared<NotificationAsset>(NotificationAsset{"late"}) : nullptr;
    });
    std::vector<std::string> ids;
    for (const auto& n : Resources::LoadAll<NotificationAsset>("Notifications")) ids.push_back(n->id);
    // Path order, not registration order: FreeGift sorts before Return. "Notifications/Late" is
    // absent because only the loader knows it, and listing does not ask loaders.
    EXPECT_EQ(ids, (std::vector<std::string>{"gift", "return"}));
    EXPECT_EQ(Resources::Load<NotificationAsset>("Notifications/Late")->id, "late");
    EXPECT_EQ(Resources::Load<NotificationAsset>("Notifications/None"), nullptr);
    EXPECT_EQ(log.Count("no asset at \"Notifications/None\""), 1);
}

TEST_F(ResourcesTest, RegisteringWithoutAPathIsRefused) {
    Resources::RegisterTemplate("", Named("Nameless"));
    // A lone slash has no segments left once slashes are dropped, so it counts as an empty path
    // and is refused with a line of its own.
    Resources::RegisterTemplate("/", Named("Slash"));
    EXPECT_TRUE(Resources::LoadAllTemplates("").empty());
    EXPECT_EQ(log.Lines().size(), 2u);
}

} // namespace
