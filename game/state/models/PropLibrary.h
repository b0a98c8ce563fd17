#pragma once
// Props as content: one shared palette (props/Palette.json below the content
// folder) and the props files (props/<Name>.json) that give the lanes, their
// decorations and the movers their looks. The templates build a props file's
// nodes under their root and add the wiring (components, volumes, references)
// themselves. Format: content/props/README.md.
//
// The palette's materials are made once per library and shared by every
// instance: lanes swap kerb looks by comparing material pointers.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "game/state/models/ModelNodes.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PropLibrary {
public:
    // Below the content folder.
    static constexpr const char* Folder = "props/";
    static constexpr const char* PaletteFile = "props/Palette.json";
    // What a broken or missing props file shows instead, so the gap is plain to see.
    static constexpr const char* PlaceholderName = "PropPlaceholder";

    // Reads the palette. A broken palette logs one line naming the file; every
    // material then draws as the placeholder colour.
    static std::shared_ptr<PropLibrary> Load();
    // From the palette's text; source names the file in log lines.
    static std::shared_ptr<PropLibrary> FromPaletteJson(std::string_view text, const std::string& source);

    // The palette material of that name. An unknown name logs one line (once)
    // and gives the placeholder material.
    engine::MaterialPtr Material(const std::string& name) const;

    // Builds props file <name>'s nodes under parent (nodes marked inactive are
    // switched off at the end). A missing or broken file logs one line naming the
    // file and its fault, once, and puts a placeholder box there instead; false then.
    bool Attach(engine::GameObject& parent, const std::string& name) const;

    // Reads props file <name> (logging as Attach does); true when it is usable.
    bool Has(const std::string& name) const;
    // Reads a props file from its text, for checking a file before it ships:
    // the fault when it is not usable, empty when it is.
    std::string Check(std::string_view text) const;

private:
    struct Props {
        bool ok = false;
        ModelNodes::NodeDesc root;
    };
    const Props& Read(const std::string& name) const;
    bool ReadProps(std::string_view text, std::string_view source, ModelNodes::NodeDesc& root, std::string& fault) const;
    int MaterialIndex(const std::string& name) const;

    std::vector<std::string> names_;
    std::vector<engine::MaterialPtr> materials_;
    engine::MaterialPtr placeholder_;
    mutable std::map<std::string, Props> props_;
    mutable std::set<std::string> unknownMaterials_;
};
