#pragma once
// A log floating along a river lane; the player can ride it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "game/lanes/FaceDirection.h"

class FloatingLog : public engine::Component {
public:
    void ConfigureLog(float speed, int direction);
    // This frame's displacement: speed × direction × frame time along x.
    engine::Vec3 GetMovementVector() const;
    // The cell of the log nearest to where the player lands on it.
    engine::Vec3 GetNearestSegmentsPosition(const engine::Vec3& characterPos, FaceDirection characterDirection) const;
    void PlayerMoveToLog();
    void PlayerMoveOffLog();

    float speed = 0;
    int direction = 1;

    // Settings.
    float minX = -4;  // destroyed once its x passes beyond these
    float maxX = 13;
    int width = 2;    // cells
    // The two catch volumes (tagged "Log") over the log's halves.
    engine::Ref<engine::BoxCollider> leftCollider;
    engine::Ref<engine::BoxCollider> rightCollider;

    float initialSpeed = 0;
    bool ridden = false;

    void LateUpdate() override;

private:
    friend class MoverPool;  // a reused log starts without a bob
    // A free log reaches further ahead than behind, so a jump toward an
    // approaching log still lands; a ridden one covers just its two cells.
    void SetVolumes();
    engine::Routine LandingDipIE();
    engine::Routine LiftIE();
    void StartBob(engine::Routine routine);

    engine::Coroutine bob_;
};
