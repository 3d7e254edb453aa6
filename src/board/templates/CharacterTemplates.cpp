#include "board/templates/CharacterTemplates.h"
#include <map>
#include <memory>
#include <set>
#include <utility>
#include "board/look/OrinthavelCharacter.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The board look moves the model in the units of the heroine's root (30 to the side on wide
// screens, 55 up in portrait), so the root is small and the figure scales back up: those
// moves come out at a twentieth of a world unit each.
constexpr float kHeroineRootScale = 0.05f;

// Where the parts sit on the figure, in figure units (the feet at the origin, about 4.5 tall).
constexpr float kHeroineShoulderX = 0.72f, kHeroineShoulderY = 2.55f;
constexpr float kHeroineNeckY = 2.65f;
constexpr float kHeroineEyesY = 0.78f;

// Figure paths under the model, which carries the animator.
constexpr const char* kHeroinePose = "figure/pose";
constexpr const char* kHeroineShadow = "figure/shadow";
constexpr const char* kHeroineArmL = "figure/pose/armL";
constexpr const char* kHeroineArmR = "figure/pose/armR";
constexpr const char* kHeroineHead = "figure/pose/head";
constexpr const char* kHeroineEyes = "figure/pose/head/eyes";

struct HeroineLook {
    const char* name;
    float height;    // figure scale: the child is small, the prince tall
    Vector3 pivot;   // the feet in the model, in root units
};
// The board look lifts the models in portrait by their names (the child 55, the prince 20 and
// 10 to the side, the others 25): each model's feet sit so that all of them stand on the same
// line there.
const HeroineLook kHeroineLooks[] = {{"Child", 0.72f, {0, 0, 0}},
                                     {"Poor2", 0.8f, {0, 30, 0}},
                                     {"Prince", 0.85f, {0, 35, 0}},
                                     {"Tessaly", 0.8f, {0, 30, 0}}};

using HeroineProp = AnimProperty;

// One move of a state: keys given as offsets from the part's rest value.
struct HeroineMove {
    const char* path;
    AnimProperty property;
    std::vector<AnimKeyframe> keys;
};

// Builds the states so that each one keys every part any state moves: a part a state leaves
// alone stands at rest, whatever the state before left it at.
class HeroineMoves {
public:
    explicit HeroineMoves(AnimatorController& c) : c_(c) {
        rest_[{kHeroinePose, HeroineProp::PositionX}] = 0;
        rest_[{kHeroinePose, HeroineProp::PositionY}] = 0;
        rest_[{kHeroinePose, HeroineProp::RotationZ}] = 0;
        rest_[{kHeroinePose, HeroineProp::ScaleX}] = 1;
        rest_[{kHeroinePose, HeroineProp::ScaleY}] = 1;
        rest_[{kHeroineShadow, HeroineProp::ScaleXY}] = 1;
        rest_[{kHeroineArmL, HeroineProp::RotationZ}] = -8;
        rest_[{kHeroineArmR, HeroineProp::RotationZ}] = 8;
        rest_[{kHeroineHead, HeroineProp::RotationZ}] = 0;
        rest_[{kHeroineHead, HeroineProp::PositionY}] = kHeroineNeckY;
        rest_[{kHeroineEyes, HeroineProp::PositionX}] = 0;
        rest_[{kHeroineEyes, HeroineProp::PositionY}] = kHeroineEyesY;
        rest_[{kHeroineEyes, HeroineProp::ScaleY}] = 1;
        rest_[{kHeroineEyes, HeroineProp::ScaleX}] = 1;
    }

    void State(const std::string& name, float length, bool loop, const std::vector<HeroineMove>& moves) {
        AnimState& s = c_.AddState(name, length, loop);
        std::set<std::pair<std::string, AnimProperty>> keyed;
        for (const HeroineMove& m : moves) {
            const float rest = rest_.at({m.path, m.property});
            std::vector<AnimKeyframe> keys = m.keys;
            for (AnimKeyframe& k : keys) k.value += rest;
            s.Track(m.property, std::move(keys), m.path);
            keyed.insert({m.path, m.property});
        }
        for (const auto& [part, rest] : rest_)
            if (!keyed.count(part)) s.Track(part.second, {{0, rest}}, part.first);
    }

private:
    AnimatorController& c_;
    std::map<std::pair<std::string, AnimProperty>, float> rest_;
};

// A value swinging between a and b n times over the span [t0, t1], starting and ending at 0.
std::vector<AnimKeyframe> HeroineSwing(float t0, float t1, int n, float a, float b) {
    std::vector<AnimKeyframe> keys{{0, 0}, {t0, a}};
    const float step = (t1 - t0) / static_cast<float>(2 * n);
    float t = t0;
    for (int i = 0; i < n; ++i) {
        keys.push_back({t += step, b});
        keys.push_back({t += step, a});
    }
    keys.push_back({t1 + 0.25f, 0});
    return keys;
}

const std::vector<std::string> kHeroineIdleTriggers{"idle1", "idle2", "move_eyes", "thinking", "point_powerup"};
const std::vector<std::string> kHeroineGameTriggers{"surprised", "open_hand", "wave",  "applause", "joyful",
                                             "disappointed", "disappointed_exit", "twirl", "scared"};

std::shared_ptr<const AnimatorController> HeroineController() {
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto c = std::make_shared<AnimatorController>();
        HeroineMoves m(*c);
        // Breathing deep enough to see beside the board, a slow sway of the body from side to
        // side, the head and the arms following it (each part within a few degrees of rest, so
        // any moment of it reads as standing still).
        m.State("idle", 2.4f, true,
                {{kHeroinePose, HeroineProp::ScaleY, {{0, 0}, {0.6f, 0.045f}, {1.2f, 0}, {1.8f, 0.045f}, {2.4f, 0}}},
                 {kHeroinePose, HeroineProp::RotationZ, {{0, 0}, {0.6f, 1.1f}, {1.8f, -1.1f}, {2.4f, 0}}},
                 {kHeroineHead, HeroineProp::RotationZ, {{0, 0}, {0.6f, 1.2f}, {1.8f, -1.2f}, {2.4f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.6f, -1.1f}, {1.8f, 1.1f}, {2.4f, 0}}},
                 {kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.6f, -1.1f}, {1.8f, 1.1f}, {2.4f, 0}}}});
        // A blink with a little tilt of the head.
        m.State("idle1", 0.9f, false,
                {{kHeroineEyes, HeroineProp::ScaleY, {{0, 0}, {0.08f, -0.9f}, {0.16f, 0}, {0.3f, 0}, {0.38f, -0.9f}, {0.46f, 0}}},
                 {kHeroineHead, HeroineProp::RotationZ, {{0, 0}, {0.3f, -5}, {0.9f, 0}}}});
        // A sway from foot to foot.
        m.State("idle2", 1.4f, false,
                {{kHeroinePose, HeroineProp::RotationZ, {{0, 0}, {0.35f, -4}, {0.7f, 4}, {1.05f, -2}, {1.4f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.7f, -10}, {1.4f, 0}}},
                 {kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.7f, 10}, {1.4f, 0}}}});
        // The eyes look left, right and back.
        m.State("move_eyes", 1.6f, false,
                {{kHeroineEyes, HeroineProp::PositionX, {{0, 0}, {0.2f, -0.16f}, {0.6f, -0.16f}, {0.8f, 0.16f}, {1.2f, 0.16f}, {1.4f, 0}}}});
        // A hand at the chin, head tilted, eyes up.
        m.State("thinking", 2.6f, false,
                {{kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.4f, 140}, {2.1f, 140}, {2.6f, 0}}},
                 {kHeroineHead, HeroineProp::RotationZ, {{0, 0}, {0.4f, 9}, {2.1f, 9}, {2.6f, 0}}},
                 {kHeroineEyes, HeroineProp::PositionY, {{0, 0}, {0.4f, 0.1f}, {2.1f, 0.1f}, {2.6f, 0}}},
                 {kHeroineEyes, HeroineProp::PositionX, {{0, 0}, {0.4f, 0.1f}, {2.1f, 0.1f}, {2.6f, 0}}}});
        // The arm stretched out toward the power-ups, pointing twice, and a lean after it.
        m.State("point_powerup", 2.2f, false,
                {{kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.3f, 75}, {0.6f, 95}, {0.9f, 75}, {1.2f, 95}, {1.8f, 95}, {2.2f, 0}}},
                 {kHeroinePose, HeroineProp::RotationZ, {{0, 0}, {0.3f, -5}, {1.8f, -5}, {2.2f, 0}}},
                 {kHeroineEyes, HeroineProp::PositionX, {{0, 0}, {0.3f, 0.15f}, {1.8f, 0.15f}, {2.2f, 0}}}});
        // A star: a start, wide eyes, the arms up a little.
        m.State("surprised", 0.9f, false,
                {{kHeroinePose, HeroineProp::PositionY, {{0, 0}, {0.12f, 0.25f}, {0.3f, 0}}},
                 {kHeroineEyes, HeroineProp::ScaleY, {{0, 0}, {0.12f, 0.35f}, {0.6f, 0.35f}, {0.9f, 0}}},
                 {kHeroineEyes, HeroineProp::ScaleX, {{0, 0}, {0.12f, 0.2f}, {0.6f, 0.2f}, {0.9f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.12f, -45}, {0.6f, -45}, {0.9f, 0}}},
                 {kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.12f, 45}, {0.6f, 45}, {0.9f, 0}}}});
        // A goal item dropped: the open hand held out to catch it.
        m.State("open_hand", 1.3f, false,
                {{kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.25f, 65}, {0.9f, 65}, {1.3f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.25f, -30}, {0.9f, -30}, {1.3f, 0}}},
                 {kHeroineHead, HeroineProp::RotationZ, {{0, 0}, {0.25f, -6}, {0.9f, -6}, {1.3f, 0}}}});
        // The hand high, waving side to side.
        m.State("wave", 2.0f, false,
                {{kHeroineArmR, HeroineProp::RotationZ, HeroineSwing(0.3f, 1.6f, 3, 135, 170)},
                 {kHeroineHead, HeroineProp::RotationZ, {{0, 0}, {0.3f, -6}, {1.6f, -6}, {2.0f, 0}}},
                 {kHeroinePose, HeroineProp::RotationZ, {{0, 0}, {0.3f, 3}, {1.6f, 3}, {2.0f, 0}}}});
        // Both hands clap in front.
        m.State("applause", 1.6f, false,
                {{kHeroineArmL, HeroineProp::RotationZ, HeroineSwing(0.2f, 1.2f, 4, -70, -95)},
                 {kHeroineArmR, HeroineProp::RotationZ, HeroineSwing(0.2f, 1.2f, 4, 70, 95)},
                 {kHeroinePose, HeroineProp::PositionY, HeroineSwing(0.2f, 1.2f, 4, 0, 0.08f)}});
        // Two jumps with both arms up.
        m.State("joyful", 1.8f, false,
                {{kHeroinePose, HeroineProp::PositionY, {{0, 0}, {0.25f, 0.7f}, {0.5f, 0}, {0.75f, 0.7f}, {1.0f, 0}}},
                 {kHeroineShadow, HeroineProp::ScaleXY, {{0, 0}, {0.25f, -0.35f}, {0.5f, 0}, {0.75f, -0.35f}, {1.0f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.2f, -155}, {1.4f, -155}, {1.8f, 0}}},
                 {kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.2f, 155}, {1.4f, 155}, {1.8f, 0}}},
                 {kHeroineEyes, HeroineProp::ScaleY, {{0, 0}, {0.2f, -0.55f}, {1.4f, -0.55f}, {1.8f, 0}}}});
        // Head and shoulders sink; she stays sad until play goes on.
        const std::vector<HeroineMove> sadPose{{kHeroineHead, HeroineProp::PositionY, {{0, -0.12f}}},
                                               {kHeroineHead, HeroineProp::RotationZ, {{0, -4}}},
                                               {kHeroineEyes, HeroineProp::PositionY, {{0, -0.12f}}},
                                               {kHeroinePose, HeroineProp::ScaleY, {{0, -0.04f}}},
                                               {kHeroineArmL, HeroineProp::RotationZ, {{0, 8}}},
                                               {kHeroineArmR, HeroineProp::RotationZ, {{0, -8}}}};
        std::vector<HeroineMove> sinking;
        for (const HeroineMove& mv : sadPose) sinking.push_back({mv.path, mv.property, {{0, 0}, {0.8f, mv.keys[0].value}}});
        m.State("disappointed", 1.2f, false, sinking);
        m.State("sad", 2.0f, true, sadPose);
        std::vector<HeroineMove> rising;
        for (const HeroineMove& mv : sadPose) rising.push_back({mv.path, mv.property, {{0, mv.keys[0].value}, {0.7f, 0}}});
        rising.push_back({kHeroinePose, HeroineProp::PositionY, {{0, 0}, {0.35f, 0.2f}, {0.7f, 0}}});
        m.State("disappointed_exit", 0.9f, false, rising);
        // A turn on the spot: the figure narrows to its edge, shows its back, and comes round.
        m.State("twirl", 1.2f, false,
                {{kHeroinePose, HeroineProp::ScaleX, {{0, 0}, {0.3f, -1}, {0.6f, -2}, {0.9f, -1}, {1.2f, 0}}},
                 {kHeroinePose, HeroineProp::PositionY, {{0, 0}, {0.6f, 0.2f}, {1.2f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.2f, -80}, {1.0f, -80}, {1.2f, 0}}},
                 {kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.2f, 80}, {1.0f, 80}, {1.2f, 0}}}});
        // A jump back with the hands at the face, and a shiver.
        m.State("scared", 1.2f, false,
                {{kHeroinePose, HeroineProp::PositionY, {{0, 0}, {0.15f, 0.55f}, {0.35f, 0}}},
                 {kHeroinePose, HeroineProp::PositionX, {{0, 0}, {0.15f, -0.3f}, {0.9f, -0.3f}, {1.2f, 0}}},
                 {kHeroinePose, HeroineProp::RotationZ, HeroineSwing(0.35f, 0.9f, 4, 3, -3)},
                 {kHeroineShadow, HeroineProp::ScaleXY, {{0, 0}, {0.15f, -0.3f}, {0.35f, 0}}},
                 {kHeroineArmL, HeroineProp::RotationZ, {{0, 0}, {0.15f, -150}, {0.9f, -150}, {1.2f, 0}}},
                 {kHeroineArmR, HeroineProp::RotationZ, {{0, 0}, {0.15f, 150}, {0.9f, 150}, {1.2f, 0}}},
                 {kHeroineEyes, HeroineProp::ScaleY, {{0, 0}, {0.15f, 0.4f}, {0.9f, 0.4f}, {1.2f, 0}}}});
        c->SetDefaultState("idle");

        for (const std::string& t : CharacterTemplates::Triggers()) c->AddParameter(t, AnimParamType::Trigger, 0);
        // What the game sends interrupts anything; sent again while it plays, it starts over.
        for (const std::string& t : kHeroineGameTriggers) {
            if (t == "disappointed_exit") continue;
            c->AddTransition("", t).When(t).Duration(0.12f);
            c->AddTransition(t, t).When(t);
        }
        // Play going on after a loss lifts her from the sad pose; from anywhere else it is
        // the same short recovery.
        c->AddTransition("", "disappointed_exit").When("disappointed_exit").Duration(0.12f);
        // Idle variety only from rest; while sad she stays sad (the trigger is used up).
        for (const std::string& t : kHeroineIdleTriggers) {
            c->AddTransition("idle", t).When(t).Duration(0.15f);
            c->AddTransition("sad", "sad").When(t);
        }
        c->AddTransition("disappointed", "sad").ExitTime(1);
        for (const char* s : {"idle1", "idle2", "move_eyes", "thinking", "point_powerup", "surprised", "open_hand",
                              "wave", "applause", "joyful", "disappointed_exit", "twirl", "scared"})
            c->AddTransition(s, "idle").ExitTime(1).Duration(0.15f);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

GameObject* HeroinePart(Transform* parent, const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->localPosition = at;
    return go;
}

SpriteRenderer* HeroineSprite(Transform* parent, const char* name, const std::string& sprite, Vector3 at, int order) {
    auto* sr = HeroinePart(parent, name, at)->AddComponent<SpriteRenderer>(sprite);
    sr->sortingOrder = order;
    return sr;
}

// An arm hangs from its shoulder: the pivot turns, the picture hangs below it.
void HeroineArm(Transform* pose, const char* name, const std::string& sprite, float x) {
    GameObject* pivot = HeroinePart(pose, name, Vector3(x, kHeroineShoulderY, 0));
    HeroineSprite(pivot->transform(), "sprite", sprite, Vector3(0, -0.58f, -0.05f), 5);
}

GameObject* BuildHeroine(const HeroineLook& look) {
    const std::string name = look.name;
    const std::string art = "Characters/" + name + "/";
    GameObject* root = GameObject::Create(name);
    root->transform()->localScale = Vector3(kHeroineRootScale, kHeroineRootScale, kHeroineRootScale);
    GameObject* model = HeroinePart(root->transform(), "model", Vector3(0, 0, 0));
    GameObject* figure = HeroinePart(model->transform(), "figure", look.pivot);
    const float s = look.height / kHeroineRootScale;
    figure->transform()->localScale = Vector3(s, s, s);
    HeroineSprite(figure->transform(), "shadow", art + "Shadow", Vector3(0, 0.05f, 0.2f), 0);
    Transform* pose = HeroinePart(figure->transform(), "pose", Vector3(0, 0, 0))->transform();
    HeroineSprite(pose, "body", art + "Body", Vector3(0, 1.35f, 0), 2);
    Transform* head = HeroinePart(pose, "head", Vector3(0, kHeroineNeckY, -0.1f))->transform();
    HeroineSprite(head, "hair", art + "Hair", Vector3(0, 0.75f, 0.1f), 1);
    HeroineSprite(head, "face", art + "Head", Vector3(0, 0.82f, 0), 3);
    HeroineSprite(head, "eyes", art + "Eyes", Vector3(0, kHeroineEyesY, -0.05f), 4);
    HeroineArm(pose, "armL", art + "ArmLeft", -kHeroineShoulderX);
    HeroineArm(pose, "armR", art + "ArmRight", kHeroineShoulderX);

    auto* animator = model->AddComponent<Animator>();
    animator->controller = HeroineController();
    model->AddComponent<OrinthavelCharacter>();
    return root;
}

}  // namespace

namespace CharacterTemplates {

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const HeroineLook& l : kHeroineLooks) n.push_back(l.name);
        return n;
    }();
    return names;
}

const std::vector<std::string>& Triggers() {
    static const std::vector<std::string> triggers = [] {
        std::vector<std::string> t = kHeroineIdleTriggers;
        t.insert(t.end(), kHeroineGameTriggers.begin(), kHeroineGameTriggers.end());
        return t;
    }();
    return triggers;
}

void Register() {
    for (const HeroineLook& look : kHeroineLooks)
        Templates::Register(std::string("Characters/") + look.name, [&look] { return BuildHeroine(look); });
}

}  // namespace CharacterTemplates
