// Character model files (JSON) into templates. Sections:
//   what a model file describes     the model record (nodes, shapes and materials
//                                   are read by ModelNodes, shared with props)
//   reading a model                 materials, nodes, particles
//   animators                       motions per state, poses, the controller
//   building instances              the object tree of one model
//   public                          search folders, LoadTemplate, the roster list

#include "game/state/roster/CharacterModelLoader.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/Resources.h"
#include "game/state/models/ModelNodes.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterDetailsWithParticles.h"
#include "game/state/roster/CharacterRig.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <system_error>

using engine::Log;
using engine::Vec3;
using engine::Vec4;
using nlohmann::json;

namespace {

// ---- what a model file describes ---------------------------------------------

using ModelNodes::MaterialDesc;
using ModelNodes::NodeDesc;
using ModelNodes::Reader;

struct ModelDesc {
    std::string modelName;
    std::string identifier;
    std::string tag;
    bool idle = false;
    NodeDesc root;
    std::vector<MaterialDesc> materials;
    bool hasParticles = false;
    std::vector<std::string> lockedParticles;
    std::vector<std::string> unlockedParticles;
    std::shared_ptr<const engine::AnimatorController> animator;
    std::vector<std::string> animatedNodes;  // parts the animator's motions move
};

// How far through its move a motion is at a clip's normalised time t.
enum class Curve { Arc, Pulse, Swing, Ramp, Ease, Hold };

float Evaluate(Curve curve, float t) {
    constexpr float pi = 3.14159265f;
    switch (curve) {
    case Curve::Arc: return std::sin(pi * t);
    case Curve::Pulse: return 0.5f - 0.5f * std::cos(2 * pi * t);
    case Curve::Swing: return std::sin(2 * pi * t);
    case Curve::Ramp: return t;
    case Curve::Ease: return t * t * (3 - 2 * t);
    case Curve::Hold: return 1;
    }
    return 0;
}

struct Motion {
    std::string node;
    Vec3 move{0, 0, 0};
    Vec3 turn{0, 0, 0};
    Vec3 grow{0, 0, 0};
    Curve curve = Curve::Arc;
};

// ---- reading a model ----------------------------------------------------------

struct ModelReader : Reader {
    ModelDesc model;
    std::set<std::string> nodeNames;

    int MaterialIndex(const std::string& name) const {
        for (std::size_t i = 0; i < model.materials.size(); ++i)
            if (model.materials[i].name == name) return static_cast<int>(i);
        return -1;
    }

    bool ReadMaterials(const json& j) {
        return ModelNodes::ReadMaterials(*this, j, CharacterDetails::BasicShaderName, &CharacterDetails::FindShader,
                                         model.materials);
    }

    // The root is the file's top level; it takes its name from the file.
    bool ReadNode(const json& j, const std::string& where, NodeDesc& node, bool root) {
        ModelNodes::NodeReading reading;
        reading.materialIndex = [this](const std::string& name) { return MaterialIndex(name); };
        reading.names = &nodeNames;
        return ModelNodes::ReadNode(*this, j, where, node, root, reading);
    }

    bool ReadParticles(const json& j) {
        if (!j.is_object()) return Fail("particles", "must be an object with \"locked\" and \"unlocked\" lists");
        if (!OnlyKeys(j, "particles", {"locked", "unlocked"})) return false;
        model.hasParticles = true;
        if (auto v = j.find("locked"); v != j.end() && !Names(*v, "particles.locked", model.lockedParticles))
            return false;
        if (auto v = j.find("unlocked"); v != j.end() && !Names(*v, "particles.unlocked", model.unlockedParticles))
            return false;
        return true;
    }

    bool CheckParticleNames() {
        for (const auto* list : {&model.lockedParticles, &model.unlockedParticles})
            for (const std::string& name : *list)
                if (!nodeNames.count(name)) return Fail("particles", "no node named \"" + name + "\"");
        return true;
    }
};

// ---- animators -------------------------------------------------------------------

bool ReadMotions(Reader& in, const json& states, std::vector<std::pair<std::string, std::vector<Motion>>>& out) {
    if (!states.is_array()) return true;  // the controller reader reports it
    for (std::size_t i = 0; i < states.size(); ++i) {
        const json& state = states[i];
        if (!state.is_object() || !state.contains("motions")) continue;
        const std::string where = "states[" + std::to_string(i) + "].motions";
        const json& list = state["motions"];
        if (!list.is_array()) return in.Fail(where, "must be a list");
        std::vector<Motion> motions;
        for (std::size_t k = 0; k < list.size(); ++k) {
            const json& m = list[k];
            const std::string at = where + "[" + std::to_string(k) + "]";
            if (!m.is_object()) return in.Fail(at, "must be an object");
            if (!in.OnlyKeys(m, at, {"node", "move", "turn", "grow", "curve"})) return false;
            Motion motion;
            auto node = m.find("node");
            if (node == m.end()) return in.Fail(at, "\"node\" is missing");
            if (!in.String(*node, at + ".node", motion.node)) return false;
            if (auto v = m.find("move"); v != m.end() && !in.Vector(*v, at + ".move", motion.move, false)) return false;
            if (auto v = m.find("turn"); v != m.end() && !in.Vector(*v, at + ".turn", motion.turn, false)) return false;
            if (auto v = m.find("grow"); v != m.end() && !in.Vector(*v, at + ".grow", motion.grow, true)) return false;
            if (auto v = m.find("curve"); v != m.end()) {
                std::string curve;
                if (!in.String(*v, at + ".curve", curve)) return false;
                static const std::pair<const char*, Curve> kCurves[] = {{"arc", Curve::Arc},   {"pulse", Curve::Pulse},
                                                                        {"swing", Curve::Swing}, {"ramp", Curve::Ramp},
                                                                        {"ease", Curve::Ease}, {"hold", Curve::Hold}};
                bool found = false;
                for (const auto& [name, value] : kCurves)
                    if (curve == name) {
                        motion.curve = value;
                        found = true;
                    }
                if (!found)
                    return in.Fail(at + ".curve", "\"" + curve + "\" is none of arc, pulse, swing, ramp, ease, hold");
            }
            motions.push_back(std::move(motion));
        }
        auto name = state.find("name");
        if (name != state.end() && name->is_string()) out.emplace_back(name->get<std::string>(), std::move(motions));
    }
    return true;
}

engine::AnimatorPose MakePose(std::vector<Motion> motions) {
    return [motions = std::move(motions)](engine::GameObject& object, float t) {
        CharacterRig* rig = object.GetComponent<CharacterRig>();
        if (!rig) return;
        rig->Rest();
        for (const Motion& motion : motions) {
            const CharacterRig::Joint* joint = rig->Find(motion.node);
            engine::Transform* node = joint ? joint->node.get() : nullptr;
            if (!node) continue;  // a shared animator names parts not every model has
            const float k = Evaluate(motion.curve, t);
            node->SetLocalPosition(node->localPosition() + motion.move * k);
            node->SetLocalRotation(node->localRotation() * engine::Math::Euler(motion.turn * k));
            node->SetLocalScale(node->localScale() * (Vec3(1) + motion.grow * k));
        }
    };
}

// A controller in the animator's JSON form, each state with an optional list of
// "motions" (what the clip moves). Null after one log line naming source.
std::shared_ptr<engine::AnimatorController> ReadAnimator(const json& doc, const std::string& source,
                                                         std::vector<std::string>& animatedNodes) {
    if (!doc.is_object()) {
        Log::Error("Character animator \"" + source + "\": must be a JSON object");
        return nullptr;
    }
    Reader in;
    std::vector<std::pair<std::string, std::vector<Motion>>> motions;
    if (doc.contains("states") && !ReadMotions(in, doc["states"], motions)) {
        Log::Error("Character animator \"" + source + "\": " + in.fault);
        return nullptr;
    }
    std::shared_ptr<engine::AnimatorController> controller = engine::AnimatorController::FromJsonValue(doc, source);
    if (!controller) return nullptr;
    for (const auto& [state, list] : motions)
        for (const Motion& motion : list)
            if (std::find(animatedNodes.begin(), animatedNodes.end(), motion.node) == animatedNodes.end())
                animatedNodes.push_back(motion.node);
    if (animatedNodes.empty()) return controller;
    // Every state gets a pose, so entering one without motions puts the parts back at rest.
    std::vector<std::string> states;
    for (const engine::AnimatorState& state : controller->states()) states.push_back(state.name);
    for (const std::string& state : states) {
        std::vector<Motion> list;
        for (const auto& [name, stateMotions] : motions)
            if (name == state) list = stateMotions;
        controller->SetPose(state, MakePose(std::move(list)));
    }
    return controller;
}

struct BrokenAnimators {
    std::set<std::string> paths;
};

// Every model of a family shares its animator: it is read once a run, by
// content folder and path, and handed out with the parts its motions move.
struct ReadAnimators {
    struct Entry {
        std::shared_ptr<const engine::AnimatorController> controller;
        std::vector<std::string> animatedNodes;
    };
    std::map<std::string, Entry> byPath;
};

// Adds the parts an animator moves to a model's list, each once.
void AddAnimatedNodes(std::vector<std::string>& animatedNodes, const std::vector<std::string>& nodes) {
    for (const std::string& node : nodes)
        if (std::find(animatedNodes.begin(), animatedNodes.end(), node) == animatedNodes.end())
            animatedNodes.push_back(node);
}

// The shared animator "characters/Animators/<name>.json"; on failure `fault` says why
// when the model should report it (the animator's own faults are logged under its name).
std::shared_ptr<const engine::AnimatorController> LoadAnimator(const std::string& name,
                                                               std::vector<std::string>& animatedNodes,
                                                               std::string& fault) {
    const std::string path = std::string(CharacterModelLoader::AnimatorFolder) + name + ".json";
    // Many models share an animator: a broken one is read and reported once a run.
    std::set<std::string>* broken =
        engine::Engine::HasCurrent() ? &engine::Engine::Current().Extension<BrokenAnimators>().paths : nullptr;
    if (broken && broken->count(path)) {
        fault = "its animator \"" + name + "\" is broken";
        return nullptr;
    }
    ReadAnimators* read = engine::Engine::HasCurrent() ? &engine::Engine::Current().Extension<ReadAnimators>() : nullptr;
    const std::string key = engine::Resources::contentRoot().string() + "|" + path;
    if (read)
        if (auto found = read->byPath.find(key); found != read->byPath.end()) {
            AddAnimatedNodes(animatedNodes, found->second.animatedNodes);
            return found->second.controller;
        }
    if (!engine::Resources::FindTextFile(path)) {
        fault = "animator \"" + name + "\" not found (" + path + ")";
        return nullptr;
    }
    std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) {
        fault = "animator \"" + name + "\" could not be read";
        return nullptr;
    }
    std::string error;
    std::optional<json> doc = ModelNodes::Parse(*text, path, error);
    if (!doc) {
        Log::Error("Character animator \"" + path + "\": " + error);
        fault = "its animator \"" + name + "\" is broken";
        if (broken) broken->insert(path);
        return nullptr;
    }
    std::vector<std::string> nodes;
    std::shared_ptr<const engine::AnimatorController> controller = ReadAnimator(*doc, path, nodes);
    if (!controller) {
        fault = "its animator \"" + name + "\" is broken";
        if (broken) broken->insert(path);
        return nullptr;
    }
    AddAnimatedNodes(animatedNodes, nodes);
    if (read) read->byPath[key] = {controller, std::move(nodes)};
    return controller;
}

// ---- building instances ------------------------------------------------------------

engine::GameObject* FindNode(engine::GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (engine::GameObject* found = FindNode(child->gameObject(), name)) return found;
    }
    return nullptr;
}

engine::GameObject& Build(const ModelDesc& model) {
    // This instance's own materials: a locked look on one never greys another.
    std::vector<engine::MaterialPtr> materials;
    for (const MaterialDesc& m : model.materials) {
        auto material = std::make_shared<engine::Material>(m.name, m.shader, m.color);
        material->texture = m.texture;
        materials.push_back(std::move(material));
    }

    engine::GameObject& root = engine::GameObject::Create(model.modelName);
    if (!model.tag.empty()) root.SetTag(model.tag);
    ModelNodes::Apply(root, model.root, materials);
    // Before the record: the animator's parameters are back at their defaults when
    // it is re-enabled, and the record sets "Idle" after that.
    root.AddComponent<engine::Animator>(model.animator);
    CharacterRig& rig = root.AddComponent<CharacterRig>();

    std::vector<engine::GameObject*> inactive;
    ModelNodes::BuildChildren(root, model.root, materials, inactive);
    for (const std::string& name : model.animatedNodes)
        if (engine::GameObject* node = FindNode(root, name)) rig.Add(node->transform());

    CharacterDetails* details = nullptr;
    if (model.hasParticles) {
        auto& withParticles = root.AddComponent<CharacterDetailsWithParticles>();
        for (const std::string& name : model.lockedParticles)
            withParticles.lockedParticles.emplace_back(FindNode(root, name));
        for (const std::string& name : model.unlockedParticles)
            withParticles.unlockedParticles.emplace_back(FindNode(root, name));
        details = &withParticles;
    } else {
        details = &root.AddComponent<CharacterDetails>();
    }
    details->identifier = model.identifier;
    details->idle = model.idle;
    for (engine::GameObject* object : inactive) object->SetActive(false);
    return root;
}

// The summary of every model file read in this run, by model name: the roster
// list reads them all at start-up, so the carousel learns what it needs
// without reading or building a model again.
struct ReadSummaries {
    std::map<std::string, CharacterModelLoader::Summary> byModel;
};

ReadSummaries* Summaries() {
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().Extension<ReadSummaries>() : nullptr;
}

bool IsModelName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

std::string ModelFile(const std::string& folder, const std::string& modelName) {
    return std::string(CharacterModelLoader::ContentFolder) + folder + modelName + ".json";
}

// The model in search folder `folder`, which holds its file.
engine::TemplatePtr ReadModel(const std::string& folder, const std::string& modelName) {
    const std::string file = ModelFile(folder, modelName);
    std::optional<std::string> text = engine::Resources::LoadText(file);
    if (!text) return nullptr;  // LoadText said why
    return CharacterModelLoader::FromJson(*text, modelName, file);
}

// The model whose file is "<model>.json" itself (no other text asset of that
// name beside it), read as that file rather than searched for as an asset.
engine::TemplatePtr ReadPlainModel(const std::string& folder, const std::string& modelName) {
    const std::string file = ModelFile(folder, modelName);
    std::optional<std::string> text = engine::ContentFile::Read(engine::Resources::contentRoot(), file,
                                                                engine::ContentFile::MAX_TEXT_BYTES, "Character model");
    if (!text) return nullptr;  // Read said why
    if (text->rfind("\xEF\xBB\xBF", 0) == 0) text->erase(0, 3);
    return CharacterModelLoader::FromJson(*text, modelName, file);
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n";
    const std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

// ---- public ----------------------------------------------------------------------

const std::vector<std::string>& CharacterModelLoader::SearchFolders() {
    static const std::vector<std::string> folders = {"Glimmets/", "Trinklets/ArmsLegs/", "Trinklets/ArmsOnly/",
                                                     "Trinklets/NoArmsNoLegs/", "Trinklets/Pawlets/"};
    return folders;
}

void CharacterModelLoader::Register() { engine::Resources::AddTemplateLoader(&CharacterModelLoader::LoadTemplate); }

std::optional<std::string> CharacterModelLoader::FindModelFolder(const std::string& modelName) {
    if (!IsModelName(modelName)) return std::nullopt;
    for (const std::string& folder : SearchFolders())
        if (engine::Resources::FindTextFile(ModelFile(folder, modelName))) return folder;
    return std::nullopt;
}

engine::TemplatePtr CharacterModelLoader::LoadTemplate(const std::string& path) {
    std::optional<std::string> folder;
    std::string modelName;
    const std::string endGame = EndGameFolder;
    if (path.compare(0, endGame.size(), endGame) == 0) {
        modelName = path.substr(endGame.size());
        folder = FindModelFolder(modelName);
    } else {
        for (const std::string& candidate : SearchFolders())
            if (path.compare(0, candidate.size(), candidate) == 0) {
                modelName = path.substr(candidate.size());
                if (IsModelName(modelName) && engine::Resources::FindTextFile(ModelFile(candidate, modelName)))
                    folder = candidate;
                break;
            }
    }
    if (!folder || !IsModelName(modelName)) return nullptr;
    return ReadModel(*folder, modelName);
}

engine::TemplatePtr CharacterModelLoader::FromJson(std::string_view text, const std::string& modelName,
                                                   const std::string& source) {
    auto fail = [&](const std::string& what) -> engine::TemplatePtr {
        Log::Error("Character model \"" + source + "\": " + what);
        return nullptr;
    };
    std::string error;
    std::optional<json> doc = ModelNodes::Parse(text, source, error);
    if (!doc) return fail(error);
    if (!doc->is_object()) return fail("must be a JSON object");

    ModelReader in;
    ModelDesc& model = in.model;
    model.modelName = modelName;
    const json& j = *doc;
    in.OnlyKeys(j, "", {"identifier", "tag", "idle", "animator", "materials", "particles", "position", "rotation",
                        "scale", "shape", "material", "children"});
    if (in.ok()) {
        auto id = j.find("identifier");
        if (id == j.end()) in.Fail("", "\"identifier\" is missing");
        else if (in.String(*id, "identifier", model.identifier) && model.identifier.empty())
            in.Fail("identifier", "must not be empty");
    }
    if (in.ok())
        if (auto v = j.find("tag"); v != j.end()) in.String(*v, "tag", model.tag);
    if (in.ok())
        if (auto v = j.find("idle"); v != j.end()) in.Bool(*v, "idle", model.idle);
    if (in.ok())
        if (auto v = j.find("materials"); v != j.end()) in.ReadMaterials(*v);
    if (in.ok()) in.ReadNode(j, "", model.root, true);
    if (in.ok())
        if (auto v = j.find("particles"); v != j.end()) in.ReadParticles(*v);
    if (in.ok()) in.CheckParticleNames();
    if (!in.ok()) return fail(in.fault);

    // The animator last: its own faults are logged under its own name.
    std::string fault;
    auto animator = j.find("animator");
    if (animator == j.end()) {
        model.animator = LoadAnimator(DefaultAnimator, model.animatedNodes, fault);
    } else if (animator->is_string()) {
        model.animator = LoadAnimator(animator->get<std::string>(), model.animatedNodes, fault);
    } else if (animator->is_object()) {
        model.animator = ReadAnimator(*animator, source + " (animator)", model.animatedNodes);
        if (!model.animator) return nullptr;
    } else {
        return fail("animator: must be the name of an animator or an animator object");
    }
    if (!model.animator) return fail(fault);

    auto shared = std::make_shared<const ModelDesc>(std::move(model));
    auto made = std::make_shared<const engine::Template>(shared->modelName,
                                                         [shared]() -> engine::GameObject& { return Build(*shared); });
    if (ReadSummaries* summaries = Summaries())
        summaries->byModel[shared->modelName] = {shared->identifier, shared->tag};
    return made;
}

std::optional<CharacterModelLoader::Summary> CharacterModelLoader::FindSummary(const std::string& modelName) {
    ReadSummaries* summaries = Summaries();
    if (!summaries) return std::nullopt;
    auto entry = summaries->byModel.find(modelName);
    if (entry == summaries->byModel.end()) {
        // Not read yet: read it now (a model file is read once per run either way).
        const std::optional<std::string> folder = FindModelFolder(modelName);
        if (!folder || !engine::Resources::FindTemplate(*folder + modelName)) return std::nullopt;
        entry = summaries->byModel.find(modelName);
        if (entry == summaries->byModel.end()) return std::nullopt;
    }
    return entry->second;
}

namespace {

// The file names of each search folder, listed once: the roster then asks the
// content folder only about the folders that hold a model's file, instead of
// trying every folder for each of its names.
class FolderListing {
public:
    FolderListing() {
        namespace fs = std::filesystem;
        for (const std::string& folder : CharacterModelLoader::SearchFolders()) {
            std::set<std::string>& names = byFolder_[folder];
            if (!engine::Resources::hasContentRoot()) continue;
            std::error_code ec;
            fs::directory_iterator it(engine::Resources::contentRoot() / (CharacterModelLoader::ContentFolder + folder), ec);
            for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
                std::error_code kind;
                if (!it->is_directory(kind)) names.insert(it->path().filename().string());
            }
        }
    }

    struct Found {
        std::string folder;
        bool plain = false;  // "<model>.json" is the only candidate file there
    };
    // What FindModelFolder answers, looking only where a file of that name is
    // listed. A plain "<model>.json" is taken as listed: reading it checks it
    // (and says why when it is refused).
    std::optional<Found> Find(const std::string& modelName) const {
        if (!IsModelName(modelName)) return std::nullopt;
        const std::string file = modelName + ".json";
        for (const std::string& folder : CharacterModelLoader::SearchFolders()) {
            const std::set<std::string>& names = byFolder_.at(folder);
            // The text asset's own extensions may follow (".json.txt"), as Resources looks for them.
            const auto listed = names.lower_bound(file);
            if (listed == names.end() || listed->compare(0, file.size(), file) != 0) continue;
            const auto next = std::next(listed);
            const bool plain = *listed == file && (next == names.end() || next->compare(0, file.size(), file) != 0);
            if (plain || engine::Resources::FindTextFile(ModelFile(folder, modelName))) return Found{folder, plain};
        }
        return std::nullopt;
    }

private:
    std::map<std::string, std::set<std::string>> byFolder_;
};

} // namespace

std::vector<std::string> CharacterModelLoader::LoadRosterList() {
    std::vector<std::string> names;
    const FolderListing listing;
    if (!engine::Resources::FindTextFile(RosterFile)) {
        Log::Error(std::string("Roster list \"") + RosterFile + "\" not found");
        return names;
    }
    std::optional<std::string> text = engine::Resources::LoadText(RosterFile);
    if (!text) return names;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start <= text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        const std::string name = Trim(text->substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        if (name.empty() || name[0] == '#') continue;
        const std::string where = std::string("Roster list \"") + RosterFile + "\" line " + std::to_string(lineNumber);
        if (std::find(names.begin(), names.end(), name) != names.end())
            Log::Error(where + ": \"" + name + "\" is listed twice; the repeat is left out");
        else if (const auto found = listing.Find(name); !found)
            Log::Error(where + ": no model file for \"" + name + "\" in any character folder; left out");
        else if (!(found->plain ? ReadPlainModel(found->folder, name) : ReadModel(found->folder, name)))
            continue;  // a broken model file: FromJson has logged why
        else
            names.push_back(name);
    }
    return names;
}
