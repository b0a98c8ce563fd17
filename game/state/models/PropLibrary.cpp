/*
 * Turns palette and props JSON into shared materials and object trees. The palette is read in full
 * when a library is made; props files are read on first use by name, and Read keeps good and
 * failed results alike in props_, so Has and Attach share one parse. Nodes hold a material as an
 * index into materials_, found by name while reading and used again when Attach builds them.
 */
#include "game/state/models/PropLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/state/roster/CharacterDetails.h"

using engine::Log;
using ModelNodes::json;

namespace {

constexpr const char* kDefaultShader = "Standard";

engine::MaterialPtr MakePlaceholderMaterial() {
    return std::make_shared<engine::Material>(PropLibrary::PlaceholderName, engine::Shader::Find(kDefaultShader),
                                              engine::Vec4(1.0f, 0.0f, 1.0f, 1));
}

// Keeps a name to one file directly in the props folder: "Bench" passes, while "", "a/b", "a\b"
// and even "a..b" are refused.
bool IsPropsName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

} // namespace

std::shared_ptr<PropLibrary> PropLibrary::Load() {
    if (!engine::Resources::FindTextFile(PaletteFile)) {
        Log::Error(std::string("Props palette \"") + PaletteFile + "\": not found; props draw as placeholders");
        // An empty object is a valid palette with no materials, so each name lookup gives -1 and
        // callers get the placeholder.
        return FromPaletteJson("{}", PaletteFile);
    }
    std::optional<std::string> text = engine::Resources::LoadText(PaletteFile);
    return FromPaletteJson(text ? *text : std::string("{}"), PaletteFile);
}

std::shared_ptr<PropLibrary> PropLibrary::FromPaletteJson(std::string_view text, const std::string& source) {
    auto library = std::make_shared<PropLibrary>();
    // The player's stand-in and effects draw with the characters' shaders.
    CharacterDetails::RegisterShaders();
    // Made before the parse, because the early return for a broken palette still hands out a
    // library that needs its placeholder.
    library->placeholder_ = MakePlaceholderMaterial();
    std::string error;
    std::optional<json> doc = ModelNodes::Parse(text, source, error);
    ModelNodes::Reader in;
    std::vector<ModelNodes::MaterialDesc> materials;
    if (!doc) in.Fail("", error);
    else if (!doc->is_object()) in.Fail("", "must be a JSON object");
    else if (in.OnlyKeys(*doc, "", {"materials"}) && doc->contains("materials"))
        ModelNodes::ReadMaterials(in, (*doc)["materials"], kDefaultShader, &engine::Shader::Find, materials);
    // All or nothing: the descriptions sit in a local list until here, so a fault in the third
    // material also drops the first two.
    if (!in.ok()) {
        Log::Error("Props palette \"" + source + "\": " + in.fault);
        return library;
    }
    for (const ModelNodes::MaterialDesc& m : materials) {
        auto material = std::make_shared<engine::Material>(m.name, m.shader, m.color);
        material->texture = m.texture;
        // names_ and materials_ grow together; MaterialIndex searches one and its result indexes
        // the other.
        library->names_.push_back(m.name);
        library->materials_.push_back(std::move(material));
    }
    return library;
}

int PropLibrary::MaterialIndex(const std::string& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

engine::MaterialPtr PropLibrary::Material(const std::string& name) const {
    const int index = MaterialIndex(name);
    if (index >= 0) return materials_[static_cast<std::size_t>(index)];
    // insert reports true only the first time a name goes in, which limits the log to one line per
    // name.
    if (unknownMaterials_.insert(name).second)
        Log::Error(std::string("Props palette \"") + PaletteFile + "\": no material named \"" + name + "\"");
    return placeholder_;
}

// On false, root may hold part of a tree, so callers must not build from it.
bool PropLibrary::ReadProps(std::string_view text, std::string_view source, ModelNodes::NodeDesc& root,
                            std::string& fault) const {
    std::optional<json> doc = ModelNodes::Parse(text, source, fault);
    if (!doc) return false;
    if (!doc->is_object()) {
        fault = "must be a JSON object";
        return false;
    }
    ModelNodes::Reader in;
    ModelNodes::NodeReading reading;
    reading.materialIndex = [this](const std::string& name) { return MaterialIndex(name); };
    // The top level stands for the parent given to Attach, so it may hold only "children"; a
    // position or shape there is a fault.
    if (in.OnlyKeys(*doc, "", {"children"})) ModelNodes::ReadNode(in, *doc, "", root, true, reading);
    fault = in.fault;
    return in.ok();
}

// Uses the same reading as Read, against this library's palette, but leaves props_ alone.
std::string PropLibrary::Check(std::string_view text) const {
    ModelNodes::NodeDesc root;
    std::string fault;
    return ReadProps(text, "props", root, fault) ? std::string() : fault;
}

const PropLibrary::Props& PropLibrary::Read(const std::string& name) const {
    auto found = props_.find(name);
    if (found != props_.end()) return found->second;
    // The entry goes in before the checks with ok false, so each early return below is remembered
    // as a failure and not tried again. Map references survive later inserts, so the returned one
    // lasts as long as the library.
    Props& props = props_[name];
    const std::string file = std::string(Folder) + name + ".json";
    if (!IsPropsName(name) || !engine::Resources::FindTextFile(file)) {
        Log::Error("Props file \"" + file + "\": not found; a placeholder stands in");
        return props;
    }
    std::optional<std::string> text = engine::Resources::LoadText(file);
    if (!text) return props;  // LoadText said why
    std::string fault;
    props.ok = ReadProps(*text, file, props.root, fault);
    if (!props.ok) {
        // Drops nodes read before the fault.
        props.root = {};
        Log::Error("Props file \"" + file + "\": " + fault + "; a placeholder stands in");
    }
    return props;
}

bool PropLibrary::Has(const std::string& name) const { return Read(name).ok; }

bool PropLibrary::Attach(engine::GameObject& parent, const std::string& name) const {
    const Props& props = Read(name);
    if (!props.ok) {
        engine::GameObject& box = engine::GameObject::Create(PlaceholderName);
        box.transform().SetParent(&parent.transform(), false);
        // Half the box's height of 0.8, so its underside rests at the parent's origin: 0.4 - 0.4 =
        // 0.
        box.transform().SetLocalPosition({0, 0.4f, 0});
        box.AddComponent<engine::MeshFilter>(engine::Mesh{engine::PrimitiveKind::Box, {0.8f, 0.8f, 0.8f}, {0, 0, 0}});
        box.AddComponent<engine::MeshRenderer>(std::vector<engine::MaterialPtr>{placeholder_});
        return false;
    }
    std::vector<engine::GameObject*> inactive;
    // Must be the same list the node indexes were read against, in the same order.
    ModelNodes::BuildChildren(parent, props.root, materials_, inactive);
    for (engine::GameObject* object : inactive) object->SetActive(false);
    return true;
}
