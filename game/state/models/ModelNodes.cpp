/*
 * Turns the node tree and materials of a JSON model file into plain descriptions, then builds
 * engine objects from them. Text goes through Parse, then ReadMaterials, then ReadNode, which
 * needs the material names to be known already because it stores each one as an index. Reads share
 * one Reader and stop at the first false, leaving the fault and its path there. Apply then sets up
 * one object and BuildChildren creates everything below it, using a material list in the same
 * order as those indexes.
 */
#include "game/state/models/ModelNodes.h"

#include "engine/resources/JsonText.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ModelNodes {

// Size and center are optional and keep the mesh's own defaults when absent. A false return can
// leave out partly filled, which is why ReadNode reads into a local mesh first.
bool ReadShape(Reader& in, const json& j, const std::string& where, engine::Mesh& out) {
    if (!j.is_object()) return in.Fail(where, "must be an object with a \"kind\"");
    if (!in.OnlyKeys(j, where, {"kind", "size", "center"})) return false;
    auto kind = j.find("kind");
    if (kind == j.end()) return in.Fail(where, "\"kind\" is missing");
    std::string name;
    if (!in.String(*kind, Reader::At(where, "kind"), name)) return false;
    std::optional<engine::PrimitiveKind> parsed = engine::Mesh::ParseKind(name);
    if (!parsed)
        return in.Fail(Reader::At(where, "kind"),
                       "\"" + name + "\" is not a shape (box, sphere, cylinder, cone, capsule, quad)");
    out.kind = *parsed;
    if (auto size = j.find("size"); size != j.end()) {
        if (!in.Vector(*size, Reader::At(where, "size"), out.size, true)) return false;
        // A quad has no depth, so its z is not checked: [2, 3, 0] passes for a quad and fails for
        // a box. A single 0 still fails for both, since it also sets x and y.
        const bool flat = out.kind == engine::PrimitiveKind::Quad;
        for (int i = 0; i < 3; ++i)
            if (out.size[i] <= 0 && !(flat && i == 2)) return in.Fail(Reader::At(where, "size"), "must be above 0");
    }
    if (auto center = j.find("center"); center != j.end())
        if (!in.Vector(*center, Reader::At(where, "center"), out.center, false)) return false;
    return true;
}

// Appends to out in the order the JSON object iterates, which for this library's default type is
// by sorted key, not file order. On failure the materials read before the bad one stay in out.
bool ReadMaterials(Reader& in, const json& j, const std::string& defaultShader,
                   const std::function<engine::ShaderPtr(std::string_view)>& findShader,
                   std::vector<MaterialDesc>& out) {
    if (!j.is_object()) return in.Fail("materials", "must be an object of name: material");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string where = "materials." + it.key();
        MaterialDesc m;
        m.name = it.key();
        // Stays in force for the shorthand form and for an object without "shader".
        std::string shader = defaultShader;
        if (it->is_string() || it->is_array()) {
            // Shorthand: a colour alone, with the default shader.
            if (!in.Color(*it, where, m.color)) return false;
        } else if (it->is_object()) {
            if (!in.OnlyKeys(*it, where, {"shader", "color", "texture"})) return false;
            if (auto s = it->find("shader"); s != it->end() && !in.String(*s, where + ".shader", shader)) return false;
            if (auto c = it->find("color"); c != it->end() && !in.Color(*c, where + ".color", m.color)) return false;
            if (auto t = it->find("texture"); t != it->end() && !in.String(*t, where + ".texture", m.texture))
                return false;
        } else {
            return in.Fail(where, "must be a colour or an object with \"shader\" and \"color\"");
        }
        m.shader = findShader(shader);
        if (!m.shader) return in.Fail(where + ".shader", "no shader named \"" + shader + "\"");
        out.push_back(std::move(m));
    }
    return true;
}

// Recurses through the children with the same reading, so the whole tree shares one material
// lookup and one name set. Absent keys leave the NodeDesc defaults in place.
bool ReadNode(Reader& in, const json& j, const std::string& where, NodeDesc& node, bool root,
              const NodeReading& reading) {
    if (!j.is_object()) return in.Fail(where, "a node must be an object");
    if (!root) {
        if (!in.OnlyKeys(j, where, {"name", "position", "rotation", "scale", "active", "shape", "material", "children"}))
            return false;
        auto name = j.find("name");
        if (name == j.end()) return in.Fail(where, "\"name\" is missing");
        if (!in.String(*name, Reader::At(where, "name"), node.name)) return false;
        if (node.name.empty()) return in.Fail(Reader::At(where, "name"), "must not be empty");
        // A set, so two nodes with the same name are accepted and recorded once.
        if (reading.names) reading.names->insert(node.name);
    }
    if (auto v = j.find("position"); v != j.end() && !in.Vector(*v, Reader::At(where, "position"), node.position, false))
        return false;
    if (auto v = j.find("rotation"); v != j.end() && !in.Vector(*v, Reader::At(where, "rotation"), node.rotation, false))
        return false;
    if (auto v = j.find("scale"); v != j.end() && !in.Vector(*v, Reader::At(where, "scale"), node.scale, true))
        return false;
    if (auto v = j.find("active"); v != j.end() && !in.Bool(*v, Reader::At(where, "active"), node.active))
        return false;
    if (auto v = j.find("shape"); v != j.end()) {
        engine::Mesh mesh;
        if (!ReadShape(in, *v, Reader::At(where, "shape"), mesh)) return false;
        node.shape = mesh;
    }
    if (auto v = j.find("material"); v != j.end()) {
        std::string name;
        if (!in.String(*v, Reader::At(where, "material"), name)) return false;
        // With no lookup supplied, any material name counts as unknown and fails.
        node.material = reading.materialIndex ? reading.materialIndex(name) : -1;
        if (node.material < 0) return in.Fail(Reader::At(where, "material"), "no material named \"" + name + "\"");
    }
    // Apply indexes the material list without checking, so a shape must never get through with -1.
    // A material without a shape is allowed and has no effect there.
    if (node.shape && node.material < 0) return in.Fail(where, "has a shape but no \"material\"");
    if (auto v = j.find("children"); v != j.end()) {
        const std::string at = Reader::At(where, "children");
        if (!v->is_array()) return in.Fail(at, "must be a list of nodes");
        // The index goes into the path, so a bad scale on a grandchild is reported as
        // "children[1].children[0].scale". A child joins the list only after its whole subtree has
        // been read.
        for (std::size_t i = 0; i < v->size(); ++i) {
            NodeDesc child;
            if (!ReadNode(in, (*v)[i], at + "[" + std::to_string(i) + "]", child, false, reading)) return false;
            node.children.push_back(std::move(child));
        }
    }
    return true;
}

std::optional<json> Parse(std::string_view text, std::string_view source, std::string& error) {
    json doc = engine::JsonText::Parse(text, source, error);
    // The error text decides, not the value, because a JSON null is a valid document.
    if (!error.empty()) return std::nullopt;
    return doc;
}

// Leaves the active flag alone. The materials list must match the one the node was read against,
// as node.material is used directly as an index.
void Apply(engine::GameObject& object, const NodeDesc& node, const std::vector<engine::MaterialPtr>& materials) {
    engine::Transform& t = object.transform();
    t.SetLocalPosition(node.position);
    t.SetLocalEulerAngles(node.rotation);
    t.SetLocalScale(node.scale);
    if (node.shape) {
        object.AddComponent<engine::MeshFilter>(*node.shape);
        object.AddComponent<engine::MeshRenderer>(
            std::vector<engine::MaterialPtr>{materials[static_cast<std::size_t>(node.material)]});
    }
}

void BuildChildren(engine::GameObject& parent, const NodeDesc& node, const std::vector<engine::MaterialPtr>& materials,
                   std::vector<engine::GameObject*>& inactive) {
    for (const NodeDesc& child : node.children) {
        engine::GameObject& object = engine::GameObject::Create(child.name);
        // Parented before Apply, so the local position, rotation and scale are set under the final
        // parent.
        object.transform().SetParent(&parent.transform(), false);
        Apply(object, child, materials);
        BuildChildren(object, child, materials, inactive);
        // Added after the recursion, so deeper nodes come first: an inactive node with an inactive
        // child lists the child, then itself. Objects stay switched on until the caller works
        // through the list.
        if (!child.active) inactive.push_back(&object);
    }
}

} // namespace ModelNodes
