/*
 * Builds the rocket yard's templates: the rocket with cradle, launcher and lift-off, the pieces
 * that lengthen it, two short-lived blasts and the arm with its belt. Registering ties a name to a
 * builder function; the builder then makes the node tree in code and hands the nodes to the game
 * components as pointers. RocketConstructor is given the segment templates by name instead, so
 * those names must be registered in the same engine. The rocket, its segment and the arm are put
 * together switched off and switched on as the last step, when their components have their
 * references.
 */
#include "game/content/RocketTemplates.hpp"

#include <memory>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/path/BeltMesh.hpp"
#include "engine/path/BezierPath.hpp"
#include "engine/path/TwoBoneIK.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/core/TriggerEventsProvider.hpp"
#include "game/lab/AutomatizationItem.hpp"
#include "game/lab/ConsumePlace.hpp"
#include "game/lab/Launcher.hpp"
#include "game/lab/LiftOff.hpp"
#include "game/lab/PlacesFactory.hpp"
#include "game/lab/ProductPlace.hpp"
#include "game/lab/RiseRocket.hpp"
#include "game/lab/RocketConstructor.hpp"
#include "game/ui/RocketStatsWidget.hpp"
#include "game/ui/UIViewBuilder.hpp"

namespace game::content {

using engine::Color;
using engine::MeshShape;
using engine::Transform;
using engine::Vector3;

namespace {

const Color kRocketWhite(0.96f, 0.96f, 0.98f, 1.0f);
// Red, steel and yellow are used both by the rocket and by the pieces that lengthen it, so the
// parts match where they meet.
const Color kRocketRed(0.92f, 0.22f, 0.2f, 1.0f);
const Color kSteel(0.42f, 0.46f, 0.52f, 1.0f);
const Color kHazard(1.0f, 0.8f, 0.15f, 1.0f);
const Color kLoadMat(0.55f, 0.72f, 0.95f, 1.0f);
// The slots are laid out in rows of two, so a larger number would add rows along z, the third at
// 0.9.
constexpr int kSegmentSlots = 4;
constexpr float kLoadMatX = 2.3f;  // the loading mats lie on the yard's side of the cradle

// An unseen trigger box that reports through its TriggerEventsProvider. Callers fetch that
// provider back from the returned object without a null check, so it has to be added here. The
// position is the box's centre in the parent's space: the callers' height of 2 around y 1 reaches
// from the parent's floor upwards.
engine::GameObject* VolumeNode(engine::Engine& e, const char* name, Transform* parent, const Vector3& at,
                               const Vector3& size) {
  engine::GameObject* volume = Node(e, name, parent, at);
  volume->layer = kPlaceVolumeLayer;
  volume->AddComponent<engine::Collider>(engine::ColliderShape::Box, true)->size = size;
  volume->AddComponent<TriggerEventsProvider>();
  return volume;
}

// One cradle piece: a steel bed with two clamps (the gates) that open sideways.
engine::GameObject* BuildSiloSegment(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kSiloSegmentTemplate);
  Transform* t = &root->transform();
  auto steel = Paint("Cradle steel", kSteel);
  auto hazard = Paint("Hazard yellow", kHazard);
  // The bed is 0.1 shorter than a segment, which leaves a thin visible joint between neighbouring
  // pieces.
  Shape(e, "Bed", MeshShape::Box, steel, t, Vector3(0.0f, 0.2f, 0.0f),
        Vector3(2.2f, 0.4f, kRocketSegmentLength - 0.1f));
  // Spans 0.39 to 0.43 in height and is 0.04 wider than the bed, so none of its faces coincides
  // with the bed's and flickers.
  Shape(e, "Stripe", MeshShape::Box, hazard, t, Vector3(0.0f, 0.41f, 0.0f), Vector3(2.24f, 0.04f, 0.3f));
  // Takes the full segment length, unlike the bed, so that a row of pieces blocks without gaps at
  // the joints.
  Blocker(e, t, Vector3(0.0f, 1.0f, 0.0f), Vector3(2.2f, 2.0f, kRocketSegmentLength));
  auto* silo = root->AddComponent<MissileSilo>();
  for (float side : {-1.0f, 1.0f}) {
    // The node sits at the foot of the clamp, whose centre is half its height further up. Turning
    // the node therefore swings the clamp about its foot.
    engine::GameObject* gate = Node(e, side < 0.0f ? "Left gate" : "Right gate", t, Vector3(0.95f * side, 0.5f, 0.0f));
    Shape(e, "Clamp", MeshShape::Box, steel, &gate->transform(), Vector3(0.0f, 0.45f, 0.0f),
          Vector3(0.25f, 0.9f, 0.9f));
    (side < 0.0f ? silo->leftGate : silo->rightGate) = &gate->transform();
  }
  engine::GameObject* steam = Node(e, "Steam", t, Vector3(0.0f, 0.5f, 0.0f));
  // The steam is handed over without being played, whereas the blasts further down start theirs at
  // once.
  silo->effect = Puff(steam, 10, Color(1.0f, 1.0f, 1.0f, 0.9f), Color(0.85f, 0.88f, 0.9f, 0.0f), 2.0f, 0.5f, 0.8f);
  return root;
}

// The cap-opening clip: the hatch flips up and back.
std::shared_ptr<const engine::AnimatorController> SegmentController() {
  // Made on the first call and then shared by all segments. It is const because a change would
  // show on each of them.
  static std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto closed = std::make_shared<engine::AnimationClip>();
    closed->name = "Closed";
    // The track finds its node by name: it has to match the "Cap" node that BuildRocketSegment
    // puts under the animated root.
    closed->AddRotationKeys("Cap", {{0.0f, engine::math::Identity()}});
    auto open = std::make_shared<engine::AnimationClip>();
    open->name = "Open";
    open->length = 0.8f;
    // The hatch is open at 0.25, stays so until 0.6 and is shut again at 0.8. The clip ends in the
    // pose of the closed state, so the way back shows no jump.
    open->AddRotationKeys("Cap", {{0.0f, engine::math::Identity()},
                                  {0.25f, engine::math::Euler(0.0f, 0.0f, -110.0f)},
                                  {0.6f, engine::math::Euler(0.0f, 0.0f, -110.0f)},
                                  {0.8f, engine::math::Identity()}});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("OpenCap", engine::AnimatorParameterType::Trigger);
    controller->AddState("Closed", closed).AddState("Open", open);
    controller->AddTransition({"Closed", "Open", {{"OpenCap", engine::ConditionMode::If, 0.0f}}});
    // No condition here: the exit time alone leads back, so one trigger gives one complete opening
    // and closing.
    engine::AnimatorTransition back{"Open", "Closed", {}};
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    controller->AddTransition(back);
    return controller;
  }();
  return shared;
}

// One rocket segment: a white drum with a red band and a hatch, and its loading mat on the ground
// beside the cradle, with four slots that accept every product.
engine::GameObject* BuildRocketSegment(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kRocketSegmentTemplate);
  // Off while it is put together, so that no component starts with its references still unset.
  root->SetActive(false);
  Transform* t = &root->transform();
  Shape(e, "Drum", MeshShape::Cylinder, Paint("Rocket white", kRocketWhite), t, Vector3(0.0f, 1.2f, 0.0f),
        Vector3(1.5f, kRocketSegmentLength * 0.5f - 0.02f, 1.5f), Vector3(90.0f, 0.0f, 0.0f));
  // 0.04 wider than the drum, so the band stands out by 0.02 all round.
  Shape(e, "Band", MeshShape::Cylinder, Paint("Rocket red", kRocketRed), t, Vector3(0.0f, 1.2f, 0.0f),
        Vector3(1.54f, 0.12f, 1.54f), Vector3(90.0f, 0.0f, 0.0f));
  // The drum's centre is at 1.2 and its radius is 0.75, so 1.95 is its top. The hatch hangs under
  // this node because the animation turns the node, not the shape.
  engine::GameObject* cap = Node(e, "Cap", t, Vector3(0.0f, 1.95f, 0.0f));
  Shape(e, "Hatch", MeshShape::Box, Paint("Hatch grey", Color(0.7f, 0.72f, 0.76f, 1.0f)), &cap->transform(),
        Vector3(0.0f, 0.02f, 0.0f), Vector3(0.7f, 0.06f, 0.7f));

  // The mat is 1.4 wide, so it spans x 1.6 to 3.0. The cradle's bed ends at 1.1, which leaves a
  // strip of 0.5 between them.
  engine::GameObject* mat = Node(e, "Loading", t, Vector3(kLoadMatX, 0.0f, 0.0f));
  Shape(e, "Mat", MeshShape::Box, Paint("Mat Rocket", kLoadMat), &mat->transform(), Vector3(0.0f, 0.03f, 0.0f),
        Vector3(1.4f, 0.06f, kRocketSegmentLength - 0.2f));
  // In the segment's space the volume spans x 1.8 to 3.6: it reaches 0.6 beyond the mat's outer
  // edge and stops 0.2 short of the inner one. Being 0.1 shorter than the segment, it does not
  // overlap the volume of the next segment, so a spot belongs to one mat at a time.
  engine::GameObject* volume = VolumeNode(e, "Volume", &mat->transform(), Vector3(0.4f, 1.0f, 0.0f),
                                          Vector3(1.8f, 2.0f, kRocketSegmentLength - 0.1f));
  auto* station = mat->AddComponent<ConsumePlace>();
  // An explicit list, so a new product kind has to be added here before a segment can take it.
  station->consumeTypes = {ProductType::Oil,        ProductType::Saltpeter, ProductType::RedOre, ProductType::Fuel,
                           ProductType::Cannonball, ProductType::TNT,       ProductType::Warhead};
  station->provider = volume->GetComponent<TriggerEventsProvider>();
  auto pad = Paint("Slot pad", Color(1.0f, 1.0f, 1.0f, 0.9f));
  // i % 2 chooses the side and i / 2 the row, so the four slots lie at x and z (-0.3, -0.3), (0.3,
  // -0.3), (-0.3, 0.3) and (0.3, 0.3). They are children of the segment, not of the mat, and so
  // move with the rocket.
  for (int i = 0; i < kSegmentSlots; ++i) {
    // The slots are the segment's hold: products fly from the mat into the rocket.
    const Vector3 at(-0.3f + 0.6f * static_cast<float>(i % 2), 1.6f, -0.3f + 0.6f * static_cast<float>(i / 2));
    engine::GameObject* slot = Node(e, "Slot", t, at);
    auto* place = slot->AddComponent<ProductPlace>();
    place->spawnPoint = &slot->transform();
    station->productPlacePoints.emplace_back(place);
  }
  // The quarter turn about z points the cone's tip towards -x, from the mat to the cradle.
  Shape(e, "Arrow", MeshShape::Cone, pad, &mat->transform(), Vector3(-0.45f, 0.1f, 0.0f), Vector3(0.3f, 0.1f, 0.3f),
        Vector3(0.0f, 0.0f, 90.0f));
  auto* shadow = root->AddComponent<engine::render::BlobShadow>();  // on the cradle; gone as it rises
  // Slightly longer than the segment, so the shadows of neighbours overlap instead of leaving a
  // bright line at the joint.
  shadow->footprint = engine::Vector2(2.0f, kRocketSegmentLength + 0.2f);
  shadow->lift = 0.1f;
  shadow->fadeHeight = 6.0f;
  auto* segment = root->AddComponent<RocketSegment>();
  segment->animator = root->AddComponent<engine::Animator>(SegmentController());
  segment->consumePlace = station;
  root->SetActive(true);
  return root;
}

// Builds the yard with no segments in it. Two containers keep apart what stays and what flies: the
// cradle pieces, end buffer and blast doors belong under "Cradle", while tail, nose, exhaust and
// rocket segments belong under "Segments", the transform that both RiseRocket and LiftOff get as
// their rocket. A part put under the wrong one would be left behind or carried off.
engine::GameObject* BuildRocket(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kRocketTemplate);
  root->SetActive(false);
  Transform* t = &root->transform();
  root->AddComponent<Rocket>();
  auto steel = Paint("Cradle steel", kSteel);
  auto hazard = Paint("Hazard yellow", kHazard);
  auto red = Paint("Rocket red", kRocketRed);
  // The slab spans z -4.5 to 12.5, mostly ahead of the origin, because the rocket grows towards
  // +z. Its top is at 0.1, which is why the containers and the launcher sit at that height.
  Shape(e, "Pad", MeshShape::Box, Paint("Concrete", Color(0.78f, 0.78f, 0.76f, 1.0f)), t, Vector3(0.5f, 0.05f, 4.0f),
        Vector3(6.0f, 0.1f, 17.0f));
  // At 0.12 the mat, 0.04 thick, rests exactly on the slab's top. The info volume and the stats
  // panel repeat this x and z, so the three have to be moved together.
  engine::GameObject* infoMat = Node(e, "Info mat", t, Vector3(-1.6f, 0.12f, -3.4f));
  Shape(e, "Mat", MeshShape::Cylinder, Paint("Info mat", Color(0.45f, 0.65f, 1.0f, 1.0f)), &infoMat->transform(),
        Vector3(0.0f), Vector3(1.4f, 0.04f, 1.4f));
  engine::GameObject* silos = Node(e, "Cradle", t, Vector3(0.0f, 0.1f, 0.0f));
  engine::GameObject* segments = Node(e, "Segments", t, Vector3(0.0f, 0.1f, 0.0f));
  // The engines at the tail and the nose cone.
  engine::GameObject* tail = Node(e, "Tail", &segments->transform(), Vector3(0.0f, 1.2f, -kRocketSegmentLength * 0.5f));
  // The quarter turn about x points the tip forward into the drum and leaves the wide end facing
  // back.
  Shape(e, "Nozzle", MeshShape::Cone, steel, &tail->transform(), Vector3(0.0f, 0.0f, -0.4f), Vector3(1.1f, 0.8f, 1.1f),
        Vector3(90.0f, 0.0f, 0.0f));
  for (float side : {-1.0f, 1.0f}) {
    Shape(e, "Fin", MeshShape::Box, red, &tail->transform(), Vector3(0.95f * side, 0.0f, 0.1f),
          Vector3(0.5f, 0.08f, 0.9f));
  }
  // There is no fourth fin below: at the same distance it would reach from 0.5 down to 0 and cut
  // into the bed, which is 0.4 high.
  Shape(e, "Fin", MeshShape::Box, red, &tail->transform(), Vector3(0.0f, 0.95f, 0.1f), Vector3(0.08f, 0.5f, 0.9f));
  engine::GameObject* nose = Node(e, "Nose", &segments->transform());
  // The cone is 1.8 long with its centre at 0.9, so its base lies at the node's origin. The node
  // can thus be placed right on the front face of the last segment.
  Shape(e, "Cone", MeshShape::Cone, red, &nose->transform(), Vector3(0.0f, 1.2f, 0.9f), Vector3(1.5f, 1.8f, 1.5f),
        Vector3(90.0f, 0.0f, 0.0f));
  engine::GameObject* top = Node(e, "Cradle end", &silos->transform());
  Shape(e, "Buffer", MeshShape::Box, hazard, &top->transform(), Vector3(0.0f, 0.3f, 0.3f), Vector3(2.2f, 0.6f, 0.4f));
  // Starts at the node's origin and goes 1 forward, so it joins the blocker of the last cradle
  // piece and moves along with the cradle's end.
  Blocker(e, &top->transform(), Vector3(0.0f, 1.0f, 0.5f), Vector3(2.2f, 2.0f, 1.0f));
  Blocker(e, t, Vector3(0.0f, 1.0f, -kRocketSegmentLength * 0.5f - 0.5f), Vector3(2.2f, 2.0f, 1.0f));  // the tail
  auto* padShadow = root->AddComponent<engine::render::BlobShadow>();  // the pad's soft edge on the yard
  // The slab's 6 by 17 plus 0.4 on each side; the offset repeats the slab's centre.
  padShadow->footprint = engine::Vector2(6.8f, 17.8f);
  padShadow->offset = engine::Vector2(0.5f, 4.0f);
  padShadow->darkness = 0.22f;
  // A child of the nose, so it follows when the nose is moved along. Lift and fade height equal
  // those of the segments, which makes the shadows fade together as the rocket rises.
  auto* noseShadow = nose->AddComponent<engine::render::BlobShadow>();
  noseShadow->footprint = engine::Vector2(1.4f, 1.8f);
  noseShadow->offset = engine::Vector2(0.0f, 0.9f);
  noseShadow->lift = 0.1f;
  noseShadow->fadeHeight = 6.0f;

  // The launch pad beside the tail: a yellow ring with a button rising out of the floor.
  engine::GameObject* pad = Node(e, "Launcher", t, Vector3(1.8f, 0.1f, -3.6f));
  Shape(e, "Ring", MeshShape::Cylinder, hazard, &pad->transform(), Vector3(0.0f, 0.04f, 0.0f),
        Vector3(2.6f, 0.04f, 2.6f));
  Shape(e, "Plate", MeshShape::Cylinder, Paint("Launch plate", Color(0.2f, 0.22f, 0.26f, 1.0f)), &pad->transform(),
        Vector3(0.0f, 0.06f, 0.0f), Vector3(2.1f, 0.04f, 2.1f));
  // Post and knob share this node, whose origin is at the floor, so the launcher can move the
  // button as one piece.
  engine::GameObject* button = Node(e, "Button", &pad->transform());
  Shape(e, "Post", MeshShape::Cylinder, steel, &button->transform(), Vector3(0.0f, 0.45f, 0.6f),
        Vector3(0.4f, 0.9f, 0.4f));
  Shape(e, "Knob", MeshShape::Cylinder, red, &button->transform(), Vector3(0.0f, 0.95f, 0.6f),
        Vector3(0.5f, 0.12f, 0.5f));
  engine::GameObject* armed = Node(e, "Armed", &pad->transform(), Vector3(0.0f, 0.08f, -1.5f));
  Shape(e, "Sign", MeshShape::Box, Paint("Armed green", Color(0.3f, 0.85f, 0.4f, 1.0f)), &armed->transform(),
        Vector3(0.0f, 0.02f, 0.0f), Vector3(1.6f, 0.04f, 0.4f));
  // The volume is 2 wide, just inside the plate's 2.1, so the yellow rim of the ring lies outside
  // it.
  engine::GameObject* padVolume =
      VolumeNode(e, "Volume", &pad->transform(), Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f));
  auto* launcher = pad->AddComponent<Launcher>();
  launcher->provider = padVolume->GetComponent<TriggerEventsProvider>();
  launcher->button = &button->transform();
  launcher->text = armed;
  launcher->stayToLaunchDuration = 3.0f;
  launcher->triggerAnimationName = kPressButtonTrigger;
  // Filled in by Bubble through its last argument, so it can be read only after that call.
  engine::ui::Label* count = nullptr;
  launcher->timerCanvas = Bubble(e, &pad->transform(), Vector3(0.0f, 3.2f, 0.0f), {380.0f, 380.0f}, 260.0f, count);
  launcher->timerText = count;

  auto* constructor = root->AddComponent<RocketConstructor>();
  constructor->launcher = launcher;
  constructor->missileSilosContainer = &silos->transform();
  constructor->rocketSegmentsContainer = &segments->transform();
  constructor->rocketHead = &nose->transform();
  constructor->missileHead = &top->transform();
  // Template names, not objects; they have to match the names used in RegisterRocketTemplates.
  constructor->missileSiloSegmentPrefab = kSiloSegmentTemplate;
  constructor->rocketSegmentPrefab = kRocketSegmentTemplate;
  // Both steps must be the same length, or the rocket segments would drift out of line with the
  // cradle pieces under them.
  constructor->missileZOffsetPerSegment = kRocketSegmentLength;
  constructor->rocketZOffsetPerSegment = kRocketSegmentLength;
  // Before the first segment the nose's base is at the tail. Moved on by one length for each
  // segment, it comes to 2.5 lengths with three of them, the front face of the third when the
  // first is centred at 0. The cradle's end starts from the same place.
  constructor->rocketHeadInitPosition = Vector3(0.0f, 0.0f, -kRocketSegmentLength * 0.5f);
  constructor->missileHeadInitPosition = Vector3(0.0f, 0.0f, -kRocketSegmentLength * 0.5f);
  engine::GameObject* look = Node(e, "Camera target", t, Vector3(0.0f, 0.0f, 4.0f));
  constructor->cameraTargetPoint = &look->transform();
  engine::GameObject* infoVolume =
      VolumeNode(e, "Info volume", t, Vector3(-1.6f, 1.0f, -3.4f), Vector3(1.8f, 2.0f, 1.8f));
  constructor->provider = infoVolume->GetComponent<TriggerEventsProvider>();
  RocketStatsWidget* stats = BuildRocketStatsWidget(e, root);
  stats->transform().SetLocalPosition(Vector3(-1.6f, 3.0f, -3.4f));
  // Zero scale keeps the panel out of sight to begin with; the size for showing it is given to the
  // canvas as its resting scale.
  stats->transform().SetLocalScale(Vector3(0.0f));
  if (auto* canvas = stats->GetComponent<engine::ui::Canvas>()) {
    canvas->sizeInWorld = true;
    canvas->worldOffset = Vector3(0.0f);
    canvas->restingScale = RocketConstructor::kPanelScale;  // its text readable however far the camera stands
  }
  constructor->rocketStatsWidget = stats;
  constructor->infoCanvas = &stats->gameObject();

  // The lift-off: the rocket's exhaust at its tail, blast doors behind the cradle that swing open
  // and shut as it goes, a cloud at the ground, and the point high above that it climbs to.
  engine::GameObject* exhaustNode = Node(e, "Exhaust", &tail->transform(), Vector3(0.0f, 0.0f, -0.9f));
  // Half a turn about y makes the stream leave towards -z, away from the rocket. As a child of the
  // tail, the node flies along.
  exhaustNode->transform().SetLocalRotation(engine::math::Euler(0.0f, 180.0f, 0.0f));
  engine::ParticleEffect* exhaust = Stream(exhaustNode, 90.0f, Color(1.0f, 0.78f, 0.25f, 1.0f),
                                           Color(0.7f, 0.7f, 0.72f, 0.0f), 7.0f, 0.6f, 0.5f, 0.0f);
  exhaust->settings.shape = engine::EmitterShape::Cone;
  exhaust->settings.coneAngle = 14.0f;
  engine::GameObject* riseNode = Node(e, "Lift-off", t);
  // Stays off even when the root is switched on below, so the lift-off does not begin with the
  // yard. LiftOff gets this node as its rise.
  riseNode->SetActive(false);
  auto* rise = riseNode->AddComponent<RiseRocket>();
  rise->delayStart = 0.1f;
  rise->rocket = &segments->transform();
  // Each door is 1.15 wide and centred 0.6 from the middle, so it spans 0.025 to 1.175 and the
  // closed pair leaves a slit of 0.05. They stand behind the tail's blocker, which ends 1.0 behind
  // the cradle.
  for (float side : {-1.0f, 1.0f}) {
    engine::GameObject* door = Node(e, side < 0.0f ? "Left blast door" : "Right blast door", &silos->transform(),
                                    Vector3(0.6f * side, 0.0f, -kRocketSegmentLength * 0.5f - 1.3f));
    Shape(e, "Door", MeshShape::Box, hazard, &door->transform(), Vector3(0.0f, 0.8f, 0.0f),
          Vector3(1.15f, 1.6f, 0.15f));
    (side < 0.0f ? rise->gateLeft : rise->gateRight) = &door->transform();
  }
  engine::GameObject* clouds = Node(e, "Clouds", t, Vector3(0.0f, 0.3f, 0.0f));
  rise->clouds =
      Puff(clouds, 28, Color(1.0f, 1.0f, 1.0f, 0.95f), Color(0.8f, 0.82f, 0.86f, 0.0f), 4.0f, 1.6f, 1.6f, -0.6f);
  // Hangs under the root and not under the segments: a target that rose with the rocket could
  // never be reached.
  engine::GameObject* climb = Node(e, "Climb", t, Vector3(0.0f, 60.0f, 0.0f));
  rise->rocketMoveToTarget = &climb->transform();
  auto* liftOff = root->AddComponent<LiftOff>();
  liftOff->constructor = constructor;
  liftOff->rise = riseNode;
  liftOff->rocket = &segments->transform();
  liftOff->nose = &nose->transform();
  liftOff->exhaust = exhaust;
  // Set only here because the lift-off needs the constructor, which in turn needs the launcher.
  launcher->liftOff = liftOff;
  root->SetActive(true);
  return root;
}

// Where a coin lands: a burst of gold.
engine::GameObject* BuildDollarBlast(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kDollarBlastTemplate);
  auto* puff = Puff(root, 10, Color(1.0f, 0.84f, 0.2f, 1.0f), Color(1.0f, 0.95f, 0.5f, 0.0f), 3.0f, 0.22f, 0.45f, 6.0f);
  puff->Play();
  // The blast removes itself after the delay, so whoever spawns it need not keep track of it.
  e.Destroy(root, 1.0f);
  return root;
}

// Where a bought building appears: sparkles fly up and a ring on the ground pops open and vanishes.
engine::GameObject* BuildBuildBlast(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kBuildBlastTemplate);
  auto* sparkles =
      Puff(root, 24, Color(1.0f, 0.95f, 0.55f, 1.0f), Color(1.0f, 1.0f, 1.0f, 0.0f), 4.5f, 0.3f, 0.7f, 4.0f);
  sparkles->settings.radius = 1.6f;
  sparkles->Play();
  engine::GameObject* ring = Shape(e, "Ring", MeshShape::Cylinder, Paint("Pop ring", Color(1.0f, 1.0f, 1.0f, 0.55f)),
                                   &root->transform(), Vector3(0.0f, 0.05f, 0.0f), Vector3(0.5f, 0.02f, 0.5f));
  auto& tweens = engine::TweenManager::Of(e);
  // Both tweens work on the same scale, so they must not overlap: growing ends at 0.22 and
  // shrinking runs from 0.25 to 0.45, well before the object is destroyed at 1.0.
  tweens.ScaleTo(ring->transform(), Vector3(6.5f, 0.02f, 6.5f), 0.22f).SetEase(engine::Ease::OutBack);
  tweens.ScaleTo(ring->transform(), Vector3(0.0f), 0.2f).SetDelay(0.25f).SetEase(engine::Ease::InQuad);
  e.Destroy(root, 1.0f);
  return root;
}

// The arm: a turning base, a two-bone arm bent by the solver towards its hand target, and a belt
// with a scrolling surface from behind the base to the receiving station.
engine::GameObject* BuildArm(engine::Engine& e, const ArmTemplate& armTemplate) {
  engine::GameObject* root = e.CreateObject(armTemplate.name);
  // Off until the solver, the belt and the automation component have their references.
  root->SetActive(false);
  Transform* t = &root->transform();
  auto orange = Paint("Robot orange", Color(1.0f, 0.55f, 0.1f, 1.0f));
  auto steel = Paint("Robot steel", Color(0.35f, 0.38f, 0.44f, 1.0f));
  Shape(e, "Plinth", MeshShape::Cylinder, steel, t, Vector3(0.0f, 0.15f, 0.0f), Vector3(1.4f, 0.3f, 1.4f));
  engine::GameObject* base = Node(e, "Base", t, Vector3(0.0f, 0.3f, 0.0f));
  Shape(e, "Turret", MeshShape::Cylinder, orange, &base->transform(), Vector3(0.0f, 0.25f, 0.0f),
        Vector3(1.0f, 0.5f, 1.0f));
  // The joints are nested, each at the end of the bone before it: the elbow is 1.4 above the
  // shoulder and the hand 1.3 beyond the elbow. The arm can therefore reach 2.7 from the shoulder.
  // The boxes are centred halfway along their bones; a new bone length has to change both.
  engine::GameObject* shoulder = Node(e, "Shoulder", &base->transform(), Vector3(0.0f, 0.6f, 0.0f));
  Shape(e, "Upper arm", MeshShape::Box, orange, &shoulder->transform(), Vector3(0.0f, 0.7f, 0.0f),
        Vector3(0.3f, 1.4f, 0.3f));
  engine::GameObject* elbow = Node(e, "Elbow", &shoulder->transform(), Vector3(0.0f, 1.4f, 0.0f));
  Shape(e, "Joint", MeshShape::Sphere, steel, &elbow->transform(), Vector3(0.0f), Vector3(0.4f));
  Shape(e, "Forearm", MeshShape::Box, orange, &elbow->transform(), Vector3(0.0f, 0.65f, 0.0f),
        Vector3(0.24f, 1.3f, 0.24f));
  engine::GameObject* hand = Node(e, "Hand", &elbow->transform(), Vector3(0.0f, 1.3f, 0.0f));
  Shape(e, "Gripper", MeshShape::Box, steel, &hand->transform(), Vector3(0.0f), Vector3(0.4f, 0.16f, 0.4f));

  // Under the root, so that turning the base does not drag the target away. The elbow hint is
  // under the base, so the direction of the bend turns with the arm.
  engine::GameObject* target = Node(e, "Hand target", t, Vector3(0.0f, 1.6f, 1.4f));
  engine::GameObject* hint = Node(e, "Elbow hint", &base->transform(), Vector3(0.0f, 3.0f, -1.0f));
  auto* ik = root->AddComponent<engine::TwoBoneIK>();
  ik->upper = &shoulder->transform();
  ik->lower = &elbow->transform();
  ik->end = &hand->transform();
  ik->target = &target->transform();
  ik->hint = &hint->transform();

  const Vector3 beltStart(0.0f, 0.45f, -1.4f);
  // The point above the start of the belt that the arm component gets as the path position for its
  // hand target.
  engine::GameObject* release = Node(e, "Release", t, beltStart + Vector3(0.0f, 0.9f, 0.0f));
  engine::GameObject* belt = Node(e, "Belt", t);
  auto* path = belt->AddComponent<engine::BezierPath>();
  const Vector3 end = armTemplate.beltEnd;
  // The middle point is raised by 0.05, which gives the belt a slight arch. The points must be set
  // before the meshes are built, because those take their form from the path.
  path->SetThroughPoints({beltStart, engine::math::Lerp(beltStart, end, 0.5f) + Vector3(0.0f, 0.05f, 0.0f), end});
  // A material made for this arm alone, not one from Paint, so each belt has a surface of its own
  // to scroll.
  auto surface = std::make_shared<engine::Material>("Belt", Color(0.85f, 0.85f, 0.85f, 1.0f));
  surface->SetTexture("belt");
  engine::BeltShape shape;
  shape.width = 0.7f;
  shape.textureLength = 1.0f;
  shape.height = -0.05f;
  auto* surfaceRenderer = Node(e, "Surface", &belt->transform())
                              ->AddComponent<engine::MeshRenderer>(engine::BuildBeltMesh(*path, shape), surface);
  // The frame follows the same path but is 0.1 wider on each side and 0.07 lower, so it shows as a
  // rim below the moving surface.
  engine::BeltShape frameShape = shape;
  frameShape.width = 0.9f;
  frameShape.height = -0.12f;
  Node(e, "Frame", &belt->transform())
      ->AddComponent<engine::MeshRenderer>(engine::BuildBeltMesh(*path, frameShape), steel);

  auto* arm = root->AddComponent<AutomatizationItem>();
  arm->beltPath = path;
  // The frame's renderer is left out, since just the surface is meant to scroll.
  arm->renderers.emplace_back(surfaceRenderer);
  arm->distributorPlaceId = armTemplate.distributorPlaceId;
  arm->consumerPlaceId = armTemplate.consumerPlaceId;
  arm->productType = armTemplate.productType;
  arm->ikTarget = &target->transform();
  arm->ikTargetPathPosition = &release->transform();
  // The part that turns, not the object's root: plinth and belt stay still.
  arm->root = &base->transform();
  root->AddComponent<engine::render::BlobShadow>(1.0f);
  // Covers the base alone; the belt gets no blocker here.
  Blocker(e, t, Vector3(0.0f, 0.8f, 0.0f), Vector3(1.3f, 1.6f, 1.3f));
  root->SetActive(true);
  return root;
}

}  // namespace

// The rocket's name stands for the whole set, so a second call does nothing. Registering that name
// elsewhere beforehand would leave the other four templates out.
void RegisterRocketTemplates(engine::Engine& engine) {
  if (engine.HasTemplate(kRocketTemplate)) return;
  engine.RegisterTemplate(kRocketTemplate, BuildRocket);
  engine.RegisterTemplate(kSiloSegmentTemplate, BuildSiloSegment);
  engine.RegisterTemplate(kRocketSegmentTemplate, BuildRocketSegment);
  engine.RegisterTemplate(kDollarBlastTemplate, BuildDollarBlast);
  engine.RegisterTemplate(kBuildBlastTemplate, BuildBuildBlast);
}

void RegisterArmTemplate(engine::Engine& engine, const ArmTemplate& arm) {
  // Captures the description by value, because the builder runs later, when the caller's object
  // may be gone.
  engine.RegisterTemplate(arm.name, [arm](engine::Engine& e) { return BuildArm(e, arm); });
  engine.TagTemplate(arm.name, PlacesFactory::kAutomationTag);
}

}  // namespace game::content
