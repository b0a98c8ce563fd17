#pragma once
// The part of a model file that characters and props share: typed JSON reads
// that keep the first fault, the node tree (names, transforms, shapes, active
// flags), materials by name, and building that tree under an object. The
// formats are in content/characters/README.md and content/props/README.md.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ModelNodes {

using nlohmann::json;
using engine::Vec3;
using engine::Vec4;

struct MaterialDesc {
    std::string name;
    engine::ShaderPtr shader;
    Vec4 color{1, 1, 1, 1};
    std::string texture;
};

struct NodeDesc {
    std::string name;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};
    Vec3 scale{1, 1, 1};
    bool active = true;
    std::optional<engine::Mesh> shape;
    int material = -1;  // index into the material list the file was read against
    std::vector<NodeDesc> children;
};

// Keeps the first fault; every read after it does nothing, so one line is logged.
struct Reader {
    std::string fault;

    bool ok() const { return fault.empty(); }
    bool Fail(const std::string& where, const std::string& text) {
        if (fault.empty()) fault = where.empty() ? text : where + ": " + text;
        return false;
    }

    static std::string At(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }

    bool OnlyKeys(const json& object, const std::string& where, std::initializer_list<const char*> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* key : keys) known = known || it.key() == key;
            if (!known) return Fail(where, "unknown key \"" + it.key() + "\"");
        }
        return true;
    }

    bool Number(const json& v, const std::string& where, float& out) {
        if (!v.is_number()) return Fail(where, "must be a number");
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 1e6) return Fail(where, "is not a usable number");
        out = static_cast<float>(d);
        return true;
    }

    // [x, y, z], or one number for all three when allowed.
    bool Vector(const json& v, const std::string& where, Vec3& out, bool allowUniform) {
        if (allowUniform && v.is_number()) {
            float f = 0;
            if (!Number(v, where, f)) return false;
            out = Vec3(f);
            return true;
        }
        if (!v.is_array() || v.size() != 3)
            return Fail(where, allowUniform ? "must be a number or [x, y, z]" : "must be [x, y, z]");
        for (int i = 0; i < 3; ++i)
            if (!Number(v[i], where + "[" + std::to_string(i) + "]", out[i])) return false;
        return true;
    }

    bool String(const json& v, const std::string& where, std::string& out) {
        if (!v.is_string()) return Fail(where, "must be a string");
        out = v.get<std::string>();
        return true;
    }

    bool Bool(const json& v, const std::string& where, bool& out) {
        if (!v.is_boolean()) return Fail(where, "must be true or false");
        out = v.get<bool>();
        return true;
    }

    bool Names(const json& v, const std::string& where, std::vector<std::string>& out) {
        if (!v.is_array()) return Fail(where, "must be a list of names");
        for (std::size_t i = 0; i < v.size(); ++i) {
            std::string name;
            if (!String(v[i], where + "[" + std::to_string(i) + "]", name)) return false;
            out.push_back(std::move(name));
        }
        return true;
    }

    // "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with parts from 0 to 1.
    bool Color(const json& v, const std::string& where, Vec4& out) {
        if (v.is_string()) {
            const std::string text = v.get<std::string>();
            const bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                               std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
            if (!shape) return Fail(where, "colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA");
            out = Vec4(1);
            for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part)
                out[static_cast<int>(part)] = static_cast<float>(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
            return true;
        }
        if (!v.is_array() || (v.size() != 3 && v.size() != 4))
            return Fail(where, "a colour must be \"#RRGGBB\", [r, g, b] or [r, g, b, a]");
        out = Vec4(1);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!Number(v[i], at, out[static_cast<int>(i)])) return false;
            if (out[static_cast<int>(i)] < 0 || out[static_cast<int>(i)] > 1) return Fail(at, "must be between 0 and 1");
        }
        return true;
    }
};

// {"kind", "size", "center"}.
bool ReadShape(Reader& in, const json& j, const std::string& where, engine::Mesh& out);

// An object of name: material, each a colour alone (drawn with defaultShader) or
// {"shader", "color", "texture"}; findShader turns a shader name into a shader.
bool ReadMaterials(Reader& in, const json& j, const std::string& defaultShader,
                   const std::function<engine::ShaderPtr(std::string_view)>& findShader,
                   std::vector<MaterialDesc>& out);

// Reads one node and its children. A root node is the file's top level: it has
// no name and the caller checks its other keys. materialIndex gives the index of
// a material name, or -1 when there is none; every node name read goes into names.
struct NodeReading {
    std::function<int(const std::string&)> materialIndex;
    std::set<std::string>* names = nullptr;
};
bool ReadNode(Reader& in, const json& j, const std::string& where, NodeDesc& node, bool root,
              const NodeReading& reading);

// The keys a root node may hold, for the caller's OnlyKeys.
inline constexpr std::initializer_list<const char*> kNodeKeys = {"position", "rotation", "scale", "shape", "material",
                                                                 "children"};

// JSON with comments; null and a message on a syntax error (never throws).
// Nesting depth, number ranges and duplicate keys are checked; `source` names
// the file in what is logged.
std::optional<json> Parse(std::string_view text, std::string_view source, std::string& error);

// Sets the object's transform from the node and gives it the node's shape.
void Apply(engine::GameObject& object, const NodeDesc& node, const std::vector<engine::MaterialPtr>& materials);
// Builds the node's children (and theirs) under parent. Nodes marked inactive
// are listed in inactive rather than switched off, so the caller can finish
// wiring first.
void BuildChildren(engine::GameObject& parent, const NodeDesc& node, const std::vector<engine::MaterialPtr>& materials,
                   std::vector<engine::GameObject*>& inactive);

} // namespace ModelNodes
