#pragma once
// Character models as content: turns content/characters/<folder>/<model>.json
// into templates (format: content/characters/README.md), answers the resource
// paths "<folder>/<model>" and "EndGameTrinkletPrefabs/<model>", and reads the
// roster list. Each instance gets materials of its own, so one character's
// greyscale look never reaches another's.
#include "engine/core/Template.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterModelLoader {
public:
    // Below the content folder.
    static constexpr const char* ContentFolder = "characters/";
    static constexpr const char* AnimatorFolder = "characters/Animators/";
    static constexpr const char* RosterFile = "characters/roster.txt";
    // The end lane loads its waiting character through this prefix; it finds the
    // same model files as the roster.
    static constexpr const char* EndGameFolder = "EndGameTrinkletPrefabs/";
    static constexpr const char* DefaultAnimator = "Trinklet";

    // The model folders, in search order: "Glimmets/", "Trinklets/ArmsLegs/", ...
    static const std::vector<std::string>& SearchFolders();

    // Adds LoadTemplate to the resource loaders. Call once the content folder is
    // set, and again after Resources::Clear.
    static void Register();

    // The resource loader: a template for "<folder>/<model>" or
    // "EndGameTrinkletPrefabs/<model>", null for any other path and for a model
    // without a file (quietly: the roster searches folders that may not hold it).
    // A broken file logs one line naming the file and the fault, and gives null.
    static engine::TemplatePtr LoadTemplate(const std::string& path);

    // The folder of the first search folder holding "<model>.json", or none.
    static std::optional<std::string> FindModelFolder(const std::string& modelName);

    // What the carousel needs of a model before it builds one.
    struct Summary {
        std::string identifier;
        std::string tag;
    };
    // The summary of model <modelName> as last read in this run (read now if it
    // was not, as the roster list does at start-up); none without a usable file.
    static std::optional<Summary> FindSummary(const std::string& modelName);

    // A model from its text; source names the file in the log line.
    static engine::TemplatePtr FromJson(std::string_view text, const std::string& modelName,
                                        const std::string& source);

    // The model names of the roster list, in order. Names without a model file
    // (and repeats) are left out with one log line each.
    static std::vector<std::string> LoadRosterList();
};
