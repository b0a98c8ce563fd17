#include "game/templates/player/PlayerEffects.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using engine::Tween;
using engine::Vec3;

void EffectBurst::Start() {
    for (engine::Transform* piece : transform().children()) {
        const Vec3 out = piece->localPosition();
        const Vec3 size = piece->localScale();
        piece->SetLocalPosition(Vec3(0));
        piece->SetLocalScale(Vec3(0));
        Tween::LocalMove(*piece, out, lifetime * 0.6f);
        Tween::Scale(*piece, size, lifetime * 0.3f).SetEase(engine::Ease::OutBack);
        Tween::Scale(*piece, Vec3(0), lifetime * 0.4f).SetDelay(lifetime * 0.6f).SetEase(engine::Ease::InQuad);
    }
    engine::Ref<engine::GameObject> self(&gameObject());
    Tween::Value(0.0f, 1.0f, lifetime, [](float) {}).SetLink(this).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}
