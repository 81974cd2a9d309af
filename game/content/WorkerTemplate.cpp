// The worker: a little miner in blue overalls and a yellow hard hat, with a frame on its back for
// the stack. Its animator walks, carries with both hands up behind its head, swings its tool at a
// deposit (a clip for each deposit's flag, whose strike frames raise the animation events), and
// jumps to press the launch button (the press raises "Launch").
#include <memory>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/BlobShadow.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScreenZones.hpp"
#include "engine/ui/Style.hpp"
#include "game/content/LabShapes.hpp"
#include "game/content/LabTemplateParts.hpp"
#include "game/content/LabTemplates.hpp"
#include "game/lab/Character.hpp"

namespace game::content {

using engine::AnimationClip;
using engine::AnimatorParameterType;
using engine::Color;
using engine::ConditionMode;
using engine::MeshShape;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Height of the body's joint above the worker's feet. Position keys replace the node's local
// position, so BodyAt adds this height to each lift: a lift of 0.06 is keyed as 1.01.
constexpr float kBodyHeight = 0.95f;
// Paths from the worker's root to the joints the clips turn. They have to match the node names
// made in BuildWorker. The arms hang from the body and follow its bob and lean; the legs hang from
// the root and don't.
const char* const kBody = "Body";
const char* const kLeftArm = "Body/LeftShoulder";
const char* const kRightArm = "Body/RightShoulder";
const char* const kLeftLeg = "LeftHip";
const char* const kRightLeg = "RightHip";

// A turn about the sideways axis. The face looks along +z, so a positive angle leans the body
// forward but swings a hanging arm backwards. Arms raised in front therefore have negative angles,
// such as -170, and the carrying arms, up behind the head, have positive ones.
Quaternion X(float degrees) { return engine::math::Euler(degrees, 0.0f, 0.0f); }
Vector3 BodyAt(float lift) { return Vector3(0.0f, kBodyHeight + lift, 0.0f); }

// Makes an empty clip; the callers add keys and events, then hand it out as const. Length is in
// seconds.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = length;
  clip->loop = loop;
  return clip;
}

// Every clip poses every limb, so that nothing keeps the pose of the clip before.
void Legs(AnimationClip& clip, float swing, float length) {
  // Without a swing one key per leg is enough to hold it straight.
  if (swing == 0.0f) {
    clip.AddRotationKeys(kLeftLeg, {{0.0f, X(0.0f)}});
    clip.AddRotationKeys(kRightLeg, {{0.0f, X(0.0f)}});
    return;
  }
  // The legs run half a cycle apart, and the last key repeats the first so that the loop closes
  // without a jump. For the walk the left leg goes 32, -32, 32 degrees at 0, 0.3 and 0.6 seconds.
  clip.AddRotationKeys(kLeftLeg, {{0.0f, X(swing)}, {length * 0.5f, X(-swing)}, {length, X(swing)}});
  clip.AddRotationKeys(kRightLeg, {{0.0f, X(-swing)}, {length * 0.5f, X(swing)}, {length, X(-swing)}});
}

std::shared_ptr<const AnimationClip> IdleClip() {
  auto clip = Clip("Idle", 2.0f, true);
  clip->AddPositionKeys(kBody, {{0.0f, BodyAt(0.0f)}, {1.0f, BodyAt(-0.025f)}, {2.0f, BodyAt(0.0f)}});
  clip->AddRotationKeys(kBody, {{0.0f, X(0.0f)}});
  // The two arms mirror each other about the z axis: negative moves the left one outwards,
  // positive the right one. They spread from 6 to 9 degrees while the body sinks, which reads as
  // breathing.
  clip->AddRotationKeys(kLeftArm, {{0.0f, engine::math::Euler(0, 0, -6)},
                                   {1.0f, engine::math::Euler(0, 0, -9)},
                                   {2.0f, engine::math::Euler(0, 0, -6)}});
  clip->AddRotationKeys(kRightArm, {{0.0f, engine::math::Euler(0, 0, 6)},
                                    {1.0f, engine::math::Euler(0, 0, 9)},
                                    {2.0f, engine::math::Euler(0, 0, 6)}});
  Legs(*clip, 0.0f, 2.0f);
  return clip;
}

// One cycle is two steps, so the body rises twice, at 0.15 and 0.45 seconds, when the legs pass
// each other, and is lowest when they are furthest apart. Changing kLength means moving the fixed
// key times below as well.
std::shared_ptr<const AnimationClip> WalkClip(bool carrying) {
  constexpr float kLength = 0.6f;
  auto clip = Clip(carrying ? "CarryWalk" : "Walk", kLength, true);
  clip->AddPositionKeys(kBody, {{0.0f, BodyAt(0.0f)},
                                {0.15f, BodyAt(0.06f)},
                                {0.3f, BodyAt(0.0f)},
                                {0.45f, BodyAt(0.06f)},
                                {0.6f, BodyAt(0.0f)}});
  clip->AddRotationKeys(kBody, {{0.0f, X(carrying ? 6.0f : 4.0f)}});
  if (carrying) {
    clip->AddRotationKeys(kLeftArm, {{0.0f, X(150.0f)}, {0.3f, X(144.0f)}, {0.6f, X(150.0f)}});
    clip->AddRotationKeys(kRightArm, {{0.0f, X(144.0f)}, {0.3f, X(150.0f)}, {0.6f, X(144.0f)}});
  } else {
    // Each arm swings against the leg on its side: at the start the left arm is forward at -35
    // while the left leg is back at 32.
    clip->AddRotationKeys(kLeftArm, {{0.0f, X(-35.0f)}, {0.3f, X(35.0f)}, {0.6f, X(-35.0f)}});
    clip->AddRotationKeys(kRightArm, {{0.0f, X(35.0f)}, {0.3f, X(-35.0f)}, {0.6f, X(35.0f)}});
  }
  Legs(*clip, 32.0f, kLength);
  return clip;
}

std::shared_ptr<const AnimationClip> CarryIdleClip() {
  auto clip = Clip("CarryIdle", 1.6f, true);
  clip->AddPositionKeys(kBody, {{0.0f, BodyAt(0.0f)}, {0.8f, BodyAt(-0.03f)}, {1.6f, BodyAt(0.0f)}});
  clip->AddRotationKeys(kBody, {{0.0f, X(5.0f)}});
  clip->AddRotationKeys(kLeftArm, {{0.0f, X(150.0f)}});
  clip->AddRotationKeys(kRightArm, {{0.0f, X(150.0f)}});
  Legs(*clip, 0.0f, 1.6f);
  return clip;
}

// A swing of the tool: arms from raised to struck over the clip, the strike raising the events.
struct Swing {
  // One name serves as the animator flag, the state, the clip and the argument of the strike
  // event, so these can't drift apart.
  const char* name;
  float length;
  float raised;    // shoulder angle at the top of the swing
  float struck;    // at the strike
  float lean;      // the body bends into the strike
  float strikeAt;  // seconds into the clip
  // When false, the left arm is held still at -20 degrees and only the right one swings.
  bool bothArms;
};

std::shared_ptr<const AnimationClip> MiningClip(const Swing& s) {
  auto clip = Clip(s.name, s.length, true);
  // The time of a small follow-through, a fifth of the way from the strike to the clip's end. With
  // a length of 0.8 and a strike at 0.35 it is 0.35 + 0.2 * 0.45 = 0.44.
  const float back = s.strikeAt + 0.2f * (s.length - s.strikeAt);
  clip->AddPositionKeys(kBody, {{0.0f, BodyAt(0.0f)}, {s.strikeAt, BodyAt(-0.08f)}, {s.length, BodyAt(0.0f)}});
  clip->AddRotationKeys(kBody, {{0.0f, X(0.0f)}, {s.strikeAt, X(s.lean)}, {s.length, X(0.0f)}});
  const float middle = 0.5f * (s.raised + s.struck);
  // A slow wind-up past the raised pose, then a fast blow. With raised -75, struck -25 and a
  // strike at 0.35 the arm is at -85 at 0.21 seconds, -50 at about 0.3, -25 at 0.35, -30 at 0.44
  // and back at -75 at 0.8, where the loop starts again.
  const std::vector<engine::RotationKey> swing = {{0.0f, X(s.raised)},
                                                  {s.strikeAt * 0.6f, X(s.raised - 10.0f)},
                                                  {s.strikeAt * 0.85f, X(middle)},
                                                  {s.strikeAt, X(s.struck)},
                                                  {back, X(s.struck - 5.0f)},
                                                  {s.length, X(s.raised)}};
  clip->AddRotationKeys(kRightArm, swing);
  clip->AddRotationKeys(kLeftArm, s.bothArms ? swing : std::vector<engine::RotationKey>{{0.0f, X(-20.0f)}});
  Legs(*clip, 0.0f, s.length);
  clip->AddEvent(0.05f, "ShowWeapon");
  // Both strike events share the time of the struck key, so what they set off coincides with the
  // visible hit. Moving strikeAt moves pose and events together.
  clip->AddEvent(s.strikeAt, "AnimationEvent", s.name);
  clip->AddEvent(s.strikeAt, "IsAttack");
  return clip;
}

// A crouch, a jump that peaks at 0.38 seconds, a landing at 0.55, then a bow with the right arm
// coming down on the button at 0.9. It doesn't loop; the controller returns to Idle when it has
// played through.
std::shared_ptr<const AnimationClip> PressButtonClip() {
  auto clip = Clip(kPressButtonTrigger, 1.3f, false);
  clip->AddPositionKeys(kBody, {{0.0f, BodyAt(0.0f)},
                                {0.18f, BodyAt(-0.15f)},
                                {0.38f, BodyAt(0.55f)},
                                {0.55f, BodyAt(0.0f)},
                                {0.65f, BodyAt(-0.1f)},
                                {0.8f, BodyAt(0.0f)},
                                {1.3f, BodyAt(0.0f)}});
  clip->AddRotationKeys(kBody, {{0.0f, X(0.0f)}, {0.9f, X(15.0f)}, {1.3f, X(0.0f)}});
  clip->AddRotationKeys(kLeftArm, {{0.0f, X(0.0f)}, {0.38f, X(-170.0f)}, {0.55f, X(-20.0f)}, {1.3f, X(0.0f)}});
  clip->AddRotationKeys(kRightArm, {{0.0f, X(0.0f)},
                                    {0.38f, X(-170.0f)},
                                    {0.7f, X(-120.0f)},
                                    {0.9f, X(-45.0f)},
                                    {1.1f, X(-60.0f)},
                                    {1.3f, X(0.0f)}});
  clip->AddRotationKeys(kLeftLeg, {{0.0f, X(0.0f)}, {0.38f, X(-25.0f)}, {0.55f, X(0.0f)}});
  clip->AddRotationKeys(kRightLeg, {{0.0f, X(0.0f)}, {0.38f, X(-25.0f)}, {0.55f, X(0.0f)}});
  // These times follow the keys above: take-off just after the deepest crouch at 0.18, landing as
  // the body is back at its normal height, and "Launch" at the deepest bow. Retiming the poses
  // means retiming the events.
  clip->AddEvent(0.2f, "IsJump");
  clip->AddEvent(0.55f, "IsGrounded");
  clip->AddEvent(0.9f, "AnimationEvent", "Launch");
  return clip;
}

// The threshold matters only for Greater and Less; If and IfNot just test a flag or trigger.
engine::AnimatorCondition When(const char* parameter, ConditionMode mode, float threshold = 0.0f) {
  return {parameter, mode, threshold};
}

std::shared_ptr<const engine::AnimatorController> WorkerController() {
  // Built on the first call and shared by all workers after that, which is why it is handed out as
  // const.
  static std::shared_ptr<const engine::AnimatorController> shared = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter(game::Character::kSpeedParameter, AnimatorParameterType::Float)
        .AddParameter(game::Character::kCarryParameter, AnimatorParameterType::Bool)
        .AddParameter(kMineOilFlag, AnimatorParameterType::Bool)
        .AddParameter(kMineSaltpeterFlag, AnimatorParameterType::Bool)
        .AddParameter(kMineRedOreFlag, AnimatorParameterType::Bool)
        .AddParameter(kWorkFlag, AnimatorParameterType::Bool)
        .AddParameter(kPressButtonTrigger, AnimatorParameterType::Trigger);
    // The columns follow Swing: name, length, raised, struck, lean, strikeAt, bothArms. Keep
    // strikeAt above zero and below length, or the keys in MiningClip fall out of order.
    const Swing swings[] = {{kMineOilFlag, 0.8f, -75.0f, -25.0f, 12.0f, 0.35f, true},
                            {kMineSaltpeterFlag, 0.9f, -170.0f, -40.0f, 18.0f, 0.4f, false},
                            {kMineRedOreFlag, 1.0f, -175.0f, -30.0f, 24.0f, 0.45f, true}};
    c->AddState("Idle", IdleClip())
        .AddState("Walk", WalkClip(false))
        .WithSpeedMultiplier(game::Character::kSpeedParameter)  // the legs keep pace with the walk
        .AddState("CarryIdle", CarryIdleClip())
        .AddState("CarryWalk", WalkClip(true))
        .WithSpeedMultiplier(game::Character::kSpeedParameter)
        .AddState(kPressButtonTrigger, PressButtonClip());
    for (const Swing& s : swings) c->AddState(s.name, MiningClip(s));
    const char* speed = game::Character::kSpeedParameter;
    const char* carry = game::Character::kCarryParameter;
    const float walking = game::Character::kDeadZone;
    // An empty source means any state, so the button press and the mining swings can interrupt
    // walking or carrying without a transition from each of those states.
    c->AddTransition({"", kPressButtonTrigger, {When(kPressButtonTrigger, ConditionMode::If)}});
    for (const Swing& s : swings) {
      c->AddTransition({"", s.name, {When(s.name, ConditionMode::If)}});
      // Mining ends in Idle even with a load on the back; the carry flag then leads on to
      // CarryIdle.
      c->AddTransition({s.name, "Idle", {When(s.name, ConditionMode::IfNot)}});
    }
    // No condition, only an exit time of 1.0: the state is left once the whole clip has played.
    c->AddTransition({kPressButtonTrigger, "Idle", {}, true, 1.0f});
    // Idle, Walk, CarryIdle and CarryWalk form a square in which each transition changes either
    // carrying or walking, so a change of both passes through a state between. Greater and Less
    // are both strict: a speed exactly at the dead zone changes nothing.
    c->AddTransition({"Idle", "CarryIdle", {When(carry, ConditionMode::If)}});
    c->AddTransition({"Idle", "Walk", {When(speed, ConditionMode::Greater, walking)}});
    c->AddTransition({"Walk", "CarryWalk", {When(carry, ConditionMode::If)}});
    c->AddTransition({"Walk", "Idle", {When(speed, ConditionMode::Less, walking)}});
    c->AddTransition({"CarryIdle", "Idle", {When(carry, ConditionMode::IfNot)}});
    c->AddTransition({"CarryIdle", "CarryWalk", {When(speed, ConditionMode::Greater, walking)}});
    c->AddTransition({"CarryWalk", "Walk", {When(carry, ConditionMode::IfNot)}});
    c->AddTransition({"CarryWalk", "CarryIdle", {When(speed, ConditionMode::Less, walking)}});
    c->defaultState = "Idle";
    return c;
  }();
  return shared;
}

// The joint node sits at the shoulder or hip and the shapes hang below it, so turning the joint
// swings the whole limb. For an arm of length 0.5 the sleeve reaches from 0 down to -0.45 and the
// hand is centred at -0.5, overlapping its end.
void Limb(engine::Engine& e, const char* name, Transform* parent, const Vector3& at, float length,
          const std::shared_ptr<engine::Material>& sleeve, const std::shared_ptr<engine::Material>& end,
          float endSize) {
  engine::GameObject* joint = Node(e, name, parent, at);
  Shape(e, "Limb", MeshShape::Box, sleeve, &joint->transform(), Vector3(0.0f, -length * 0.45f, 0.0f),
        Vector3(0.17f, length * 0.9f, 0.18f));
  Shape(e, "End", MeshShape::Sphere, end, &joint->transform(), Vector3(0.0f, -length, 0.02f), Vector3(endSize));
}

engine::GameObject* BuildWorker(engine::Engine& e) {
  engine::GameObject* root = e.CreateObject(kWorkerTemplate);
  // Stays inactive until the parts exist and Character's fields are set; the call at the end
  // switches the finished worker on.
  root->SetActive(false);
  root->layer = kWorkerLayer;
  Transform* t = &root->transform();
  auto overalls = Paint("Worker overalls", Color(0.2f, 0.42f, 0.86f, 1.0f));
  auto shirt = Paint("Worker shirt", Color(0.95f, 0.45f, 0.2f, 1.0f));
  auto skin = Paint("Worker skin", Color(1.0f, 0.8f, 0.64f, 1.0f));
  auto hat = Paint("Worker hat", Color(1.0f, 0.82f, 0.1f, 1.0f));
  auto boots = Paint("Worker boots", Color(0.3f, 0.2f, 0.14f, 1.0f));
  auto frame = Paint("Worker frame", Color(0.45f, 0.3f, 0.18f, 1.0f));
  auto steel = Paint("Tool steel", Color(0.7f, 0.72f, 0.78f, 1.0f));

  engine::GameObject* body = Node(e, kBody, t, BodyAt(0.0f));
  Transform* b = &body->transform();
  Shape(e, "Torso", MeshShape::Box, overalls, b, Vector3(0.0f, 0.2f, 0.0f), Vector3(0.56f, 0.62f, 0.36f));
  Shape(e, "Shirt", MeshShape::Box, shirt, b, Vector3(0.0f, 0.42f, 0.01f), Vector3(0.6f, 0.2f, 0.38f));
  Shape(e, "Pocket", MeshShape::Box, shirt, b, Vector3(0.0f, 0.2f, 0.185f), Vector3(0.2f, 0.14f, 0.02f));
  engine::GameObject* head = Node(e, "Head", b, Vector3(0.0f, 0.74f, 0.0f));
  Transform* h = &head->transform();
  Shape(e, "Face", MeshShape::Sphere, skin, h, Vector3(0.0f), Vector3(0.44f));
  Shape(e, "Nose", MeshShape::Sphere, skin, h, Vector3(0.0f, -0.07f, 0.22f), Vector3(0.1f));
  auto eye = Paint("Worker eye", Color(0.12f, 0.12f, 0.16f, 1.0f));
  Shape(e, "Eye", MeshShape::Sphere, eye, h, Vector3(-0.09f, -0.01f, 0.2f), Vector3(0.07f));
  Shape(e, "Eye", MeshShape::Sphere, eye, h, Vector3(0.09f, -0.01f, 0.2f), Vector3(0.07f));
  Shape(e, "Helmet", MeshShape::Sphere, hat, h, Vector3(0.0f, 0.14f, -0.03f), Vector3(0.47f, 0.28f, 0.47f));
  Shape(e, "Brim", MeshShape::Cylinder, hat, h, Vector3(0.0f, 0.13f, 0.0f), Vector3(0.52f, 0.03f, 0.52f));
  Shape(e, "Lamp", MeshShape::Cylinder, Paint("Worker lamp", Color(1.0f, 1.0f, 0.8f, 1.0f)), h,
        Vector3(0.0f, 0.2f, 0.2f), Vector3(0.1f, 0.04f, 0.1f), Vector3(70.0f, 0.0f, 0.0f));
  Limb(e, "LeftShoulder", b, Vector3(-0.36f, 0.42f, 0.0f), 0.5f, shirt, skin, 0.16f);
  Limb(e, "RightShoulder", b, Vector3(0.36f, 0.42f, 0.0f), 0.5f, shirt, skin, 0.16f);
  Limb(e, "LeftHip", t, Vector3(-0.14f, 0.62f, 0.0f), 0.56f, overalls, boots, 0.2f);
  Limb(e, "RightHip", t, Vector3(0.14f, 0.62f, 0.0f), 0.56f, overalls, boots, 0.2f);
  // The frame on the back that the stack stands on.
  Shape(e, "Frame", MeshShape::Box, frame, b, Vector3(0.0f, 0.15f, -0.24f), Vector3(0.46f, 0.5f, 0.08f));
  Shape(e, "Shelf", MeshShape::Box, frame, b, Vector3(0.0f, -0.1f, -0.4f), Vector3(0.46f, 0.05f, 0.34f));
  // Sits on top of the shelf: its centre is at -0.1 and it is 0.05 thick, so its upper face is at
  // -0.075. Being a child of the body, the stack bobs and leans with it.
  engine::GameObject* back = Node(e, "Stack", b, Vector3(0.0f, -0.075f, -0.42f));

  // The tool pops out of the right hand for each swing.
  engine::GameObject* hand = &b->Find("RightShoulder")->gameObject();
  engine::GameObject* tool = Node(e, "Tool", &hand->transform(), Vector3(0.0f, -0.5f, 0.05f), Vector3(-90, 0, 0));
  // Scaled to nothing, the tool is hidden from the start; Character gets it as its weapon.
  tool->transform().SetLocalScale(Vector3(0.0f));
  Shape(e, "Handle", MeshShape::Box, frame, &tool->transform(), Vector3(0.0f, 0.0f, 0.3f), Vector3(0.06f, 0.06f, 0.7f));
  Shape(e, "Head", MeshShape::Box, steel, &tool->transform(), Vector3(0.0f, 0.0f, 0.62f), Vector3(0.5f, 0.09f, 0.09f),
        Vector3(0.0f, 0.0f, 12.0f));

  // The full marker: a red MAX over the stack.
  engine::GameObject* marker = engine::ui::CreateUIObject(e, "Max", nullptr);
  marker->transform().SetParent(&back->transform(), false);
  // Turns the canvas units into world size: 300 by 120 becomes 1.8 by 0.72.
  marker->transform().SetLocalScale(Vector3(0.006f));
  auto* markerCanvas = marker->AddComponent<engine::ui::Canvas>();
  markerCanvas->mode = engine::ui::CanvasMode::World;
  markerCanvas->sizeInWorld = true;
  markerCanvas->worldOffset = Vector3(0.0f, 1.0f, 0.0f);
  markerCanvas->avoidKeepClear = false;  // it belongs over him
  marker->GetComponent<engine::ui::RectTransform>()->SetSize(300.0f, 120.0f);
  auto* maxText = engine::ui::CreateUIObject(e, "Text", marker)->AddComponent<engine::ui::Label>();
  maxText->GetComponent<engine::ui::RectTransform>()->Stretch();
  maxText->fontSize = 110.0f;
  maxText->outline = engine::ui::style::kTextOutline;
  maxText->SetText("<color=#FF3B3B>MAX</color>");

  // The guidance arrow: lies flat at the feet and turns towards the target.
  engine::GameObject* arrow = Node(e, "Arrow", t);
  auto arrowPaint = Paint("Guidance arrow", Color(1.0f, 0.86f, 0.2f, 1.0f));
  Shape(e, "Tip", MeshShape::Cone, arrowPaint, &arrow->transform(), Vector3(0.0f, 0.08f, 1.55f),
        Vector3(0.6f, 0.45f, 0.12f), Vector3(90.0f, 0.0f, 0.0f));
  Shape(e, "Shaft", MeshShape::Box, arrowPaint, &arrow->transform(), Vector3(0.0f, 0.08f, 1.1f),
        Vector3(0.2f, 0.06f, 0.5f));

  // Dust while walking, a cloud for a landing and a take-off, sparks for a strike.
  engine::GameObject* feet = Node(e, "Dust", t, Vector3(0.0f, 0.05f, -0.2f));
  // The end colours of these effects have zero alpha, so the particles fade out instead of
  // vanishing. Each effect has its own node, since they start from different places: behind the
  // feet, under them, or 0.9 in front for the sparks.
  auto* dust =
      Stream(feet, 14.0f, Color(0.85f, 0.78f, 0.66f, 0.8f), Color(0.85f, 0.78f, 0.66f, 0.0f), 0.6f, 0.28f, 0.6f, -0.5f);
  engine::GameObject* ground = Node(e, "Ground clouds", t, Vector3(0.0f, 0.05f, 0.0f));
  auto* landing = Puff(ground, 14, Color(0.9f, 0.86f, 0.78f, 0.9f), Color(0.9f, 0.86f, 0.78f, 0.0f), 2.2f, 0.35f, 0.5f);
  engine::GameObject* takeOff = Node(e, "Jump clouds", t, Vector3(0.0f, 0.05f, 0.0f));
  auto* jump = Puff(takeOff, 8, Color(1.0f, 1.0f, 1.0f, 0.9f), Color(1.0f, 1.0f, 1.0f, 0.0f), 1.6f, 0.3f, 0.4f);
  engine::GameObject* strike = Node(e, "Strike sparks", t, Vector3(0.0f, 0.25f, 0.9f));
  auto* sparks =
      Puff(strike, 12, Color(1.0f, 0.9f, 0.35f, 1.0f), Color(1.0f, 0.45f, 0.1f, 0.0f), 3.5f, 0.14f, 0.4f, 9.0f);

  auto* body3d = root->AddComponent<engine::Collider>(engine::ColliderShape::Capsule);
  body3d->radius = 0.4f;
  body3d->height = 1.8f;
  // Half the height, so the capsule runs from 0 to 1.8 and the root's origin is at the soles.
  body3d->center = Vector3(0.0f, 0.9f, 0.0f);
  // The bubbles of the yard (a countdown, a price, a recipe) never hide him.
  auto* seen = root->AddComponent<engine::ui::WorldKeepClear>();
  seen->offset = body3d->center;
  // The box around the capsule: 0.8 wide and deep, 1.8 high. It is derived from the collider, so
  // resizing that keeps both in step.
  seen->size = Vector3(2.0f * body3d->radius, body3d->height, 2.0f * body3d->radius);
  auto* shadow = root->AddComponent<engine::render::BlobShadow>(0.85f);  // wider than he is seen from above
  shadow->darkness = 0.45f;
  shadow->lift = 0.075f;  // over the mats and lot plates he stands on
  shadow->fadeHeight = 2.5f;
  auto* figure = root->AddComponent<engine::Animator>(WorkerController());
  auto* worker = root->AddComponent<game::Character>();
  // Character reaches its parts through these pointers rather than by name. They point at objects
  // below the same root; a part that is moved or renamed above needs no change here as long as its
  // variable is kept.
  worker->animator = figure;
  worker->arrow = arrow;
  worker->carrySpawnPoint = &back->transform();
  worker->moneySpawnPoint = &Node(e, "Money", b, Vector3(0.0f, 0.3f, 0.3f))->transform();
  worker->dustClouds = dust;
  worker->groundedClouds = landing;
  worker->jumpClouds = jump;
  worker->attackEffects = sparks;
  worker->weapon = &tool->transform();
  worker->maxFX = marker;
  // A bit mask, not a layer number: layer 3 would give 8.
  worker->blockingLayers = 1u << kObstacleLayer;
  root->SetActive(true);
  return root;
}

}  // namespace

// Hands over the builder, not a finished worker.
void RegisterWorkerTemplate(engine::Engine& engine) { engine.RegisterTemplate(kWorkerTemplate, BuildWorker); }

}  // namespace game::content
