// The launch pad on the base, the camera's move behind the rocket, the rocket's arc and the
// camera's hand-over to a point that watches the strike.
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/map/FlightPath.hpp"
#include "game/map/GlobalMapGame.hpp"
#include "game/services/SoundService.hpp"

namespace game {

namespace {

using engine::Ease;
using engine::Vector3;
namespace m = engine::math;

// How the camera rises over the base, settles behind the rocket and watches the strike.
constexpr float kRiseSeconds = 0.5f;
// Measured from the centre of the base tile along its up direction, not from the camera's present
// height.
constexpr float kRiseHeight = 350.0f;
constexpr float kSettleSeconds = 0.75f;
constexpr float kRigBehind = 80.0f;
constexpr float kRigAbove = 5.0f;
// Rise, settling and flight run one after another: 0.5 + 0.75 + 2.5 = 3.75 seconds from
// StartMoveToTarget to TargetReachedState.
constexpr float kFlightSeconds = 2.5f;
constexpr float kLookAhead = 0.1f;
constexpr float kWatchSeconds = 1.0f;
// A share of the way from the high point over the base (0) to the high point over the target (1).
constexpr float kWatchAlong = 0.75f;
constexpr float kWatchTurnRate = 3.0f;

// Turns the transform as little as possible so that its up axis points along up.
void SetUp(engine::Transform& transform, const Vector3& up) {
  transform.SetRotation(m::FromToRotation(transform.up(), up) * transform.rotation());
}
// Does the same for the forward axis; the launch pad needs it, because its forward axis is the one
// that has to point away from the planet.
void SetForward(engine::Transform& transform, const Vector3& forward) {
  transform.SetRotation(m::FromToRotation(transform.forward(), forward) * transform.rotation());
}

}  // namespace

// Paints the player's tiles, stands the pad on the base tile and turns the view there, then leaves
// the change to aiming to a delayed routine. Stored tiles that are not on the planet are only left
// out of the painting; the stored list itself stays as it is.
void GlobalMapGame::InitBaseRocketPosition() {
  engine::HexGrid* grid = Grid();
  if (!grid) return;
  if (gameStorage && !grid->IsTile(gameStorage->baseIndex)) {
    engine::Log::Warning("the stored base tile " + std::to_string(gameStorage->baseIndex) +
                         " is not on the planet; rockets start from tile " + std::to_string(BaseTile()));
  }
  std::vector<int> tiles;
  for (int tile : rocketData->playerTiles) {
    if (grid->IsTile(tile)) {
      tiles.push_back(tile);
    } else {
      engine::Log::Warning("the player's tile " + std::to_string(tile) + " is not on the planet; left out");
    }
  }
  grid->SetTileColors(tiles, globalGameConfig.playerColor);

  const int base = BaseTile();
  const Vector3 padPosition = grid->ExtrudedPosition(base);
  const Vector3 up = UpAt(padPosition);
  if (engine::Transform* pad = rocketBaseTransform.Get()) {
    pad->SetPosition(padPosition);
    SetForward(*pad, up);
    // Parented once it is posed, so that the pad keeps to its tile when the planet turns.
    if (planet) pad->SetParent(&planet->transform(), true);
  }
  if (planet && planet->fog) SetUp(planet->fog->transform(), up);
  grid->FlyTo(base, kFlyToBaseSeconds);
  StartRoutine(ChangeState(kAimingAfterSeconds, AimingState));
}

// Starts a chain in which each step begins when the one before completes: the camera rises over
// the base, HandOverCameraToRig settles it behind the rocket, GeneratePathForRocket flies the
// rocket. The four objects are checked before the flame and the sound start, so a flight that
// can't run leaves neither going.
void GlobalMapGame::StartMoveToTarget() {
  engine::HexGrid* grid = Grid();
  engine::Transform* rocket = rocketTransform.Get();
  engine::Transform* rig = rocketCameraParent.Get();
  engine::Camera* view = camera.Get();
  if (!grid || !rocket || !rig || !view) return;
  if (rocketFlame) rocketFlame->Play();
  // Strike uses this handle to stop the flight sound at the impact.
  flightVoice_ = PlaySound(engine(), SoundCue::RocketFlight);
  const int base = BaseTile();
  const Vector3 rocketPosition = rocket->position();
  const Vector3 baseCentre = grid->CentreToWorld(grid->Centre(base));
  const Vector3 upB = UpAt(rocketPosition);
  const Vector3 upT = UpAt(strikePosition);
  const Vector3 towardsTarget = Unit(strikePosition - rocketPosition);
  // Both camera points lie 2 * high up, while the rocket's own high points use high once, so the
  // camera later looks down on the strike. OnWaypoint reads them.
  baseCameraHighPosition = baseCentre + upB * 2.0f * high;
  targetCameraHighPosition = strikePosition + upT * 2.0f * high;

  // The rig sits behind the rocket and a little above it, looking at it.
  Vector3 rigPosition = rocketPosition - towardsTarget * kRigBehind;
  rig->SetPosition(rigPosition);
  // The up direction depends on where the rig stands on the globe, so it is taken at the rig's own
  // position and not at the rocket's. The lift that follows uses this new up axis, and the look
  // direction needs the lifted position, so the order matters.
  SetUp(*rig, UpAt(rigPosition));
  rigPosition += rig->up() * kRigAbove;
  rig->SetPosition(rigPosition);
  rig->SetRotation(m::LookRotation(rocketPosition - rigPosition, rig->up()));

  engine::TweenManager& tweens = engine::TweenManager::Of(engine());
  const Vector3 from = view->transform().position();
  const Vector3 above = baseCentre + upB * kRiseHeight;
  const auto rise = CameraRisePoints(from, above);
  tweens.PathTo(view->transform(), std::vector<Vector3>(rise.begin(), rise.end()), kRiseSeconds).SetEase(Ease::OutSine);
  engine::Ref<GlobalMapGame> self(this);
  // Looks straight down at the base. Position and rotation take the same time, and only the
  // rotation carries the callback, so the hand-over happens once.
  tweens.RotationTo(view->transform(), m::LookRotation(-upB, m::Up()), kRiseSeconds)
      .SetEase(Ease::OutSine)
      .OnComplete([self] {
        if (self) self->HandOverCameraToRig();
      });
}

// Makes the camera a child of the rig and then brings its local position to zero and its local
// rotation to identity, which leaves it exactly in the rig's pose. The parent has to be set first,
// because the tweens work in the rig's space.
void GlobalMapGame::HandOverCameraToRig() {
  engine::Camera* view = camera.Get();
  engine::Transform* rig = rocketCameraParent.Get();
  if (!view || !rig) return;
  view->transform().SetParent(rig, true);
  if (planet && planet->fog) planet->fog->gameObject().SetActive(false);
  engine::TweenManager& tweens = engine::TweenManager::Of(engine());
  engine::Ref<GlobalMapGame> self(this);
  tweens.LocalPositionTo(view->transform(), Vector3(0.0f), kSettleSeconds).SetEase(Ease::InSine).OnComplete([self] {
    if (self) self->GeneratePathForRocket();
  });
  tweens.LocalRotationTo(view->transform(), m::Identity(), kSettleSeconds).SetEase(Ease::InSine);
}

void GlobalMapGame::GeneratePathForRocket() {
  engine::HexGrid* grid = Grid();
  engine::Transform* rocket = rocketTransform.Get();
  if (!grid || !rocket) return;
  // The path starts from the top of the base tile and not from the rocket's present position.
  const Vector3 pad = grid->ExtrudedPosition(BaseTile());
  const Vector3 upB = UpAt(rocket->position());
  const Vector3 upT = UpAt(strikePosition);
  baseHighPosition = pad + upB * high;
  targetHighPosition = strikePosition + upT * high;
  const auto points = RocketPathPoints(pad, baseHighPosition, targetHighPosition, strikePosition);
  // Arms OnWaypoint again for this flight.
  watching_ = false;
  engine::Ref<GlobalMapGame> self(this);
  // The quadratic ease starts slowly: after 1.25 of the 2.5 seconds the tween is at 0.5² = 0.25 of
  // its progress. Completion moves the game on to TargetReachedState.
  engine::TweenManager::Of(engine())
      .PathTo(*rocket, std::vector<Vector3>(points.begin(), points.end()), kFlightSeconds,
              engine::PathType::CubicBezier)
      .SetLookAhead(kLookAhead)
      .SetEase(Ease::InQuad)
      .OnWaypoint([self](int index) {
        if (self) self->OnWaypoint(index);
      })
      .OnComplete([self] {
        if (self) self->gameStateMachine->ChangeState(TargetReachedState);
      });
}

void GlobalMapGame::OnWaypoint(int index) {
  // The flag lets the hand-over run once per flight, even if the same waypoint is reported again.
  if (index != kWatchingWaypoint || watching_) return;
  watching_ = true;
  engine::Transform* rig = rocketCameraParent.Get();
  if (!rig) return;
  engine::TweenManager& tweens = engine::TweenManager::Of(engine());
  // Any tween still moving the rig would compete with the new one, and a parent would go on
  // carrying it along, so both are dropped first. The camera comes along as the rig's child.
  tweens.Kill(*rig, false);
  rig->SetParent(nullptr, true);
  engine::Ref<GlobalMapGame> self(this);
  engine::Ref<engine::Transform> watcher(rig);
  tweens
      .PositionTo(*rig, SlerpAroundOrigin(baseCameraHighPosition, targetCameraHighPosition, kWatchAlong), kWatchSeconds)
      .SetEase(Ease::InQuart)
      .OnUpdate([self, watcher] {
        GlobalMapGame* game = self.Get();
        engine::Transform* t = watcher.Get();
        if (!game || !t) return;
        const engine::Quaternion target =
            m::LookRotation(game->strikePosition - t->position(), game->UpAt(t->position()));
        // Turns by a share of the remaining angle: at 60 frames a second about 3 / 60 = 0.05 of it
        // per frame. The target is worked out anew each time because the rig is still moving.
        t->SetRotation(m::Lerp(t->rotation(), target, game->engine().time().deltaTime * kWatchTurnRate));
      })
      .OnComplete([self] {
        if (!self) return;
        // The bubbles are turned to the camera's up axis only now, when the rig has reached its
        // watching point.
        self->RotateCityStatsWidgets();
        self->RotateLabsStatsWidgets();
      });
}

}  // namespace game
