/*
 * Assembles template objects from small steps and files their builders under resource paths.
 * Register stores a builder without running it, and Find looks the template up by the same path.
 * Builders make a root, attach the props to it, then fetch parts by name to add behaviour. That
 * order matters, because looking up a name before the props are attached creates an empty child
 * instead.
 */
#include "game/templates/lanes/LaneParts.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/lanes/static/PickupSparkle.h"
#include "game/lanes/static/PlayParticle.h"

#include <string_view>

using engine::GameObject;
using engine::PrimitiveKind;
using engine::Vec3;

namespace LaneParts {

engine::MaterialPtr Colour(const std::string& name, float r, float g, float b, const std::string& texture) {
    auto material = std::make_shared<engine::Material>(name, nullptr, engine::Vec4(r, g, b, 1));
    material->texture = texture;
    return material;
}

GameObject& Root(const std::string& name, const char* tag) {
    GameObject& root = GameObject::Create(name);
    if (tag) root.SetTag(tag);
    return root;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& eulerDegrees) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalEulerAngles(eulerDegrees);
    return child;
}

// Position and rotation go on the child's transform and the mesh offset stays zero, so the shape
// turns about its own centre.
GameObject& Shape(GameObject& parent, const std::string& name, PrimitiveKind kind, const Vec3& size,
                  const Vec3& position, const engine::MaterialPtr& material, const Vec3& eulerDegrees) {
    GameObject& shape = Child(parent, name, position, eulerDegrees);
    shape.AddComponent<engine::MeshFilter>(engine::Mesh{kind, size, {0, 0, 0}});
    shape.AddComponent<engine::MeshRenderer>(std::vector<engine::MaterialPtr>{material});
    return shape;
}

engine::BoxCollider& Volume(GameObject& object, const char* tag, const Vec3& size, const Vec3& center) {
    // A null tag leaves the object's present tag alone.
    if (tag) object.SetTag(tag);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = center;
    return box;
}

void Register(const char* path, engine::Template::Builder builder) {
    const std::string_view full(path);
    // "Pickups/Coin" gives the name "Coin"; a path with no slash is used whole.
    const std::size_t slash = full.rfind('/');
    const std::string name(slash == std::string_view::npos ? full : full.substr(slash + 1));
    engine::Resources::RegisterTemplate(path, std::make_shared<engine::Template>(name, std::move(builder)));
}

engine::TemplatePtr Find(const char* path) { return engine::Resources::FindTemplate(path); }

namespace {
// Root itself is not tested. Each child is checked before its own subtree, and that subtree before
// the next sibling, so with duplicate names a deep match under an earlier child wins over a later
// direct child.
GameObject* FindNode(GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = FindNode(child->gameObject(), name)) return found;
    }
    return nullptr;
}
} // namespace

GameObject& Node(GameObject& root, const std::string& name) {
    if (GameObject* found = FindNode(root, name)) return *found;
    return Child(root, name);
}

// The sparkle's pieces are in the props file, under "Sparkle".
GameObject& Pickup(const std::string& name, const char* tag, const PropLibrary& props) {
    GameObject& root = Root(name);
    Volume(root, tag, PickupSize, PickupCenter);
    // Attached before the lookup below, so that Node can find the props' own sparkle.
    props.Attach(root, name);
    GameObject& sparkle = Node(root, "Sparkle");
    sparkle.AddComponent<PickupSparkle>();
    sparkle.SetActive(false);
    root.AddComponent<PlayParticle>().particle = &sparkle;
    return root;
}

} // namespace LaneParts
