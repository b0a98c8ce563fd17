/*
 * Puts small scenes straight into the engine: the helpers create a GameObject, place it, add its
 * components and return a reference, not ownership. A material is made first, then handed to the
 * shape that wears it. The fixture restores the ambient light around each test, so a test may
 * change it freely.
 */
#pragma once
// Scenes for the renderer's tests: a camera, shapes with one-off materials.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "support/EngineTest.h"

#include <string>

namespace render_test {

using namespace engine;

inline Camera& MakeCamera(const Vec3& position = Vec3(0), const Vec3& euler = Vec3(0), float fov = 60) {
    GameObject& object = GameObject::Create("Camera");
    // Camera::main() searches by this tag, so a test with several cameras must retag or deactivate
    // the others.
    object.SetTag("MainCamera");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = fov;
    camera.backgroundColor = Vec4(0, 0, 1, 1);
    return camera;
}

inline MaterialPtr MakeMaterial(const char* shader, const Vec4& color) {
    ShaderPtr found = Shader::Find(shader);
    return std::make_shared<Material>(std::string(shader) + " material", found, color);
}

inline GameObject& MakeShape(PrimitiveKind kind, const Vec3& position, const MaterialPtr& material,
                             const Vec3& size = Vec3(1), const std::string& name = "Shape") {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    object.AddComponent<MeshFilter>(Mesh{kind, size, Vec3(0)});
    object.AddComponent<MeshRenderer>(std::vector<MaterialPtr>{material});
    return object;
}

// Every test starts from the default lighting: RenderSettings is process-wide.
class RenderFixture : public testing_support::EngineTest {
protected:
    // Reset on both sides: here against earlier tests that lack this fixture, in the destructor
    // for those that follow.
    RenderFixture() { RenderSettings::ambientLight = RenderSettings::kDefaultAmbient; }
    ~RenderFixture() override { RenderSettings::ambientLight = RenderSettings::kDefaultAmbient; }
};

} // namespace render_test
