/*
 * Describes the play scene's particle effects in code and registers a builder for each under its
 * path. A Burst holds the few numbers in which effects differ; BurstSettings expands it into full
 * particle settings, and BuildBurst puts these on a new root node. The numbers come from the level
 * for merges, from the count for combos and from the key for the map props' effects, while the
 * score token has a builder of its own. RegisterPlayTemplates ties this together and also
 * registers the piece, gadget and skin templates.
 */
#include <string>
#include <vector>

#include "app/SpTools.h"
#include "config/TabrelConfigController.h"
#include "config/cfg/TableClasses.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Format.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "play/BezierParticleContainer.h"
#include "play/CommonParticleWarehouse.h"
#include "play/PlumoraParticleContainer.h"
#include "play/SimpleParticle.h"
#include "play/templates/PlayTemplates.h"

namespace play_templates {
eng::Node* BuildPlumora(eng::Node* parent);
}

namespace {

using eng::Color;

std::shared_ptr<eng::Sprite> CommonSprite(const char* name) { return SpTools::GetSprite(name, "Common"); }

// A one-shot burst: particles fly out, fall a little, shrink and fade. Sizes and speeds in canvas units.
struct Burst {
    // The brace initialisers below fill these fields by position, so a new or moved field shifts
    // the meaning of their numbers. Fields left out keep the defaults given here.
    Color a, b;
    int count = 26;
    float speedMin = 320, speedMax = 760;
    float sizeMin = 26, sizeMax = 58;
    float lifeMin = 0.35f, lifeMax = 0.7f;
    // Negative pulls the particles down, 0 lets them fly straight on, and a positive value, as for
    // smoke, makes them rise.
    float gravity = -900;
    float radius = 20;
    const char* sprite = "Sparkle";
};

eng::ParticleSettings BurstSettings(const Burst& b) {
    eng::ParticleSettings s;
    s.duration = 0.1f;
    s.loop = false;
    s.playOnAwake = true;
    // Leaves room for the whole burst with 8 to spare: 26 particles give a limit of 34.
    s.maxParticles = b.count + 8;
    s.startLifetime = {b.lifeMin, b.lifeMax};
    s.startSpeed = {b.speedMin, b.speedMax};
    s.startSize = {b.sizeMin, b.sizeMax};
    s.startRotation = {0, 360};
    s.angularVelocity = {-240, 240};
    s.startColor = b.a;
    s.startColorAlt = b.b;
    s.gravity = {0, b.gravity};
    s.bursts = {{0, b.count}};
    s.emitRadius = b.radius;
    // Factors on the start size over the particle's life: one that starts at 40 is born at 24,
    // swells to 44 after a fifth of its life and ends at 8.
    s.sizeOverLifetime = {{0, 0.6f}, {0.2f, 1.1f}, {1, 0.2f}};
    // Full colour for the first 60 percent of the life, then a fade to transparent.
    s.colorOverLifetime = {{0, Color::White()}, {0.6f, Color::White()}, {1, Color(1, 1, 1, 0)}};
    // Particles already in flight keep their paths when the effect's node moves.
    s.simulationSpace = eng::ParticleSimulationSpace::World;
    s.sprite = CommonSprite(b.sprite);
    return s;
}

eng::Node* EffectRoot(eng::Node* parent, const std::string& name) {
    eng::Node* root = eng::Node::Create(name, parent);
    root->AddComponent<eng::RectTransform>()->SetSizeDelta({10, 10});
    return root;
}

// One emitter on the root (whose stop returns the effect); the canvas draws it.
eng::Node* BuildBurst(eng::Node* parent, const std::string& name, const Burst& burst) {
    eng::Node* root = EffectRoot(parent, name);
    root->AddComponent<eng::ParticleSystem>(BurstSettings(burst));
    root->AddComponent<SimpleParticle>();
    return root;
}

// The colours of the pieces, level 1 to 11 (the art's order: red to pink, then a rainbow).
const Color kLevelColors[11][2] = {
    {{1.0f, 0.30f, 0.33f}, {1.0f, 0.75f, 0.70f}},  {{1.0f, 0.55f, 0.18f}, {1.0f, 0.85f, 0.55f}},
    {{1.0f, 0.85f, 0.15f}, {1.0f, 1.0f, 0.65f}},   {{0.65f, 0.90f, 0.20f}, {0.90f, 1.0f, 0.60f}},
    {{0.25f, 0.80f, 0.35f}, {0.70f, 1.0f, 0.70f}}, {{0.15f, 0.80f, 0.75f}, {0.65f, 1.0f, 0.95f}},
    {{0.30f, 0.70f, 1.0f}, {0.75f, 0.90f, 1.0f}},  {{0.25f, 0.40f, 0.95f}, {0.65f, 0.75f, 1.0f}},
    {{0.65f, 0.35f, 0.95f}, {0.88f, 0.75f, 1.0f}}, {{1.0f, 0.45f, 0.75f}, {1.0f, 0.82f, 0.92f}},
    {{1.0f, 0.40f, 0.40f}, {0.45f, 0.75f, 1.0f}},
};

Burst MergeBurst(int level) {
    // Levels outside 1 to 11 take the nearest end, so the index always fits kLevelColors: level 0
    // gives 0 and level 12 gives 10.
    int i = std::clamp(level, 1, 11) - 1;
    Burst b{kLevelColors[i][0], kLevelColors[i][1]};
    // Bigger pieces burst wider.
    float k = 1 + 0.08f * static_cast<float>(i);
    // Level 1 has 22 particles at factor 1; level 11 has 42 at factor 1.8, so its top speed is
    // 1368 and its radius 36. The smallest size is not scaled.
    b.count = 22 + 2 * i;
    b.speedMin *= k, b.speedMax *= k, b.sizeMax *= k, b.radius *= k;
    return b;
}

// The score token: a glowing star that leaves a short trail while it flies.
eng::Node* BuildScoreToken(eng::Node* parent) {
    eng::Node* root = EffectRoot(parent, "ScoreParticle");
    // Replaces the 10 by 10 size from EffectRoot, since the star is an image and is drawn at this
    // size.
    root->GetComponent<eng::RectTransform>()->SetSizeDelta({72, 72});
    auto* glow = root->AddComponent<eng::Image>();
    glow->SetSprite(CommonSprite("Sparkle"));
    glow->SetColor({1, 0.92f, 0.4f, 1});
    // The flying star must not catch pointer hits meant for what lies under it.
    glow->raycastTarget = false;
    eng::Node* trailNode = eng::Node::Create("Trail", root);
    trailNode->AddComponent<eng::RectTransform>()->SetSizeDelta({10, 10});
    eng::ParticleSettings s;
    s.loop = true;
    s.duration = 1;
    // With lives of 0.25 to 0.4 seconds, this rate keeps about 10 to 16 trail particles alive.
    s.rateOverTime = 40;
    s.startLifetime = {0.25f, 0.4f};
    s.startSpeed = {10, 40};
    s.startSize = {14, 24};
    s.startColor = {1, 0.9f, 0.35f, 0.9f};
    s.startColorAlt = {1, 1, 1, 0.8f};
    s.colorOverLifetime = {{0, Color::White()}, {1, Color(1, 1, 1, 0)}};
    s.sizeOverLifetime = {{0, 1}, {1, 0.3f}};
    // World space is what makes the trail: particles stay where they were emitted while the token
    // flies on.
    s.simulationSpace = eng::ParticleSimulationSpace::World;
    s.sprite = CommonSprite("Glow");
    trailNode->AddComponent<eng::ParticleSystem>(s);
    root->AddComponent<SimpleParticle>();
    return root;
}

// The shared effects by key: what each looks like.
Burst SharedBurst(const std::string& key) {
    const Color wood{0.72f, 0.48f, 0.25f}, woodLight{0.93f, 0.75f, 0.50f};
    const Color fire{1, 0.45f, 0.12f}, flame{1, 0.88f, 0.35f};
    // This test accepts the word anywhere in the key, so numbered or prefixed variants share one
    // look; most tests below need the exact key.
    if (key.find("木头") != std::string::npos || key == "WoodBox6-broken")
        return Burst{wood, woodLight, 20, 300, 700, 18, 40};
    // Stops after the sizes, so lifetimes, gravity, radius and sprite come from the defaults of
    // Burst.
    if (key == "fx_wood_chips") return Burst{wood, woodLight, 10, 180, 420, 12, 26};
    if (key == "fx_stone_dust")
        return Burst{{0.62f, 0.64f, 0.7f, 0.9f}, {0.86f, 0.87f, 0.9f, 0.8f}, 10, 150, 380, 12, 28};
    if (key == "fx_ice_shards") return Burst{{0.55f, 0.85f, 1}, {0.9f, 0.98f, 1}, 12, 200, 460, 10, 24};
    if (key == "fx_hay") return Burst{{0.95f, 0.82f, 0.35f}, {1, 0.93f, 0.6f}, 12, 160, 400, 10, 24};
    if (key == "石头破碎") return Burst{{0.55f, 0.57f, 0.62f}, {0.82f, 0.84f, 0.88f}, 20, 260, 640, 18, 42};
    if (key == "草破碎") return Burst{{0.30f, 0.72f, 0.25f}, {0.70f, 0.95f, 0.45f}, 22, 220, 560, 16, 34};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "smoke2" passes, "bigsmoke" does not.
    if (key.rfind("smoke", 0) == 0) {
        // The last three numbers are a life of 0.5 to 0.9 seconds and a gravity of 60, so the
        // large, slow puffs drift upwards.
        Burst b{{0.95f, 0.95f, 0.98f, 0.9f}, {0.85f, 0.88f, 0.95f, 0.8f}, 14, 90, 260, 60, 120, 0.5f, 0.9f, 60};
        b.sprite = "Glow";
        return b;
    }
    if (key == "fx_bomb_blast_big") return Burst{fire, flame, 44, 500, 1200, 30, 70, 0.4f, 0.8f, -600, 40};
    if (key == "fx_bomb_blast" || key.find("爆炸") != std::string::npos)
        return Burst{fire, flame, 32, 420, 950, 26, 56};
    if (key == "fx_cross_blast") return Burst{{1, 0.85f, 0.25f}, {1, 1, 0.8f}, 36, 600, 1300, 22, 48, 0.3f, 0.6f, 0};
    if (key == "fx_fire_cross") return Burst{fire, {1, 0.3f, 0.1f}, 40, 500, 1100, 26, 60, 0.35f, 0.7f, 200};
    // A key without a look of its own still gets a burst: 26 white to pale yellow sparkles with
    // the default motion.
    return Burst{{1, 1, 1}, {1, 0.9f, 0.6f}};
}

}  // namespace

void RegisterPlayTemplates() {
    // Only builder functions are registered here; an effect's nodes are made when its builder is
    // called.
    eng::TemplateRegistry::RegisterTemplate(kPlumoraTemplatePath, &play_templates::BuildPlumora);
    RegisterGadgetTemplates();

    // The range matches the 11 colour pairs; MergeBurst would give further levels the last pair.
    for (int level = 1; level <= 11; ++level) {
        const std::string path = PlumoraParticleContainer::MergeBurstPath(level);
        // The node is named after the last part of the path. Without a slash, npos + 1 wraps to 0
        // and the whole path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        // Captured by value, because the builder is called after these loop variables are gone.
        eng::TemplateRegistry::RegisterTemplate(
            path, [name, level](eng::Node* p) { return BuildBurst(p, name, MergeBurst(level)); });
    }
    for (int combo = 1; combo <= PlumoraParticleContainer::kComboCount; ++combo) {
        const std::string path = PlumoraParticleContainer::ComboBurstPath(combo);
        const std::string name = path.substr(path.rfind('/') + 1);
        // Each combo step adds 10 particles and 150 to the top speed: combo 1 has 40 and 1050,
        // combo 2 has 50 and 1200.
        Burst b{{1, 0.85f, 0.2f}, {1, 1, 1}, 30 + 10 * combo, 420, 900.0f + 150 * combo, 26, 54};
        eng::TemplateRegistry::RegisterTemplate(path, [name, b](eng::Node* p) { return BuildBurst(p, name, b); });
    }
    eng::TemplateRegistry::RegisterTemplate(BezierParticleContainer::kScoreParticlePath, &BuildScoreToken);
    // The tap effect at the dropper: a small quick sparkle ring.
    eng::TemplateRegistry::RegisterTemplate("Art/eff/BuildParticle/ClickGame", [](eng::Node* p) {
        // Zero gravity and a narrow speed range keep the sparkles close to an even ring around the
        // tap.
        Burst b{{1, 1, 1, 0.9f}, {1, 0.95f, 0.7f, 0.8f}, 12, 160, 320, 14, 30, 0.2f, 0.4f, 0, 12};
        return BuildBurst(p, "ClickGame", b);
    });
    // A new building's golden burst, and the small sparkle of one part.
    eng::TemplateRegistry::RegisterTemplate("Art/eff/BuildParticle/BuildComplete", [](eng::Node* p) {
        Burst b{{1, 0.86f, 0.3f, 1}, {1, 1, 1, 0.9f}, 48, 420, 980, 26, 60, 0.5f, 0.9f, -600, 40};
        return BuildBurst(p, "BuildComplete", b);
    });
    eng::TemplateRegistry::RegisterTemplate("Art/eff/BuildParticle/BuildSinglePart", [](eng::Node* p) {
        // The emit radius of 120 spreads the sparkles over the part instead of letting them start
        // from one point.
        Burst b{{1, 1, 1, 0.95f}, {1, 0.92f, 0.6f, 0.8f}, 18, 200, 420, 16, 34, 0.3f, 0.6f, 0, 120};
        return BuildBurst(p, "BuildSinglePart", b);
    });
    // The map props' hit effects, loaded on first request.
    std::vector<std::string> shared(CommonParticleWarehouse::StartupKeys().begin(),
                                    CommonParticleWarehouse::StartupKeys().end());
    // Joined to the start-up keys so that both groups are registered the same way; each of these
    // four has its own branch in SharedBurst.
    for (const char* key : {"fx_wood_chips", "fx_stone_dust", "fx_ice_shards", "fx_hay"}) shared.emplace_back(key);
    for (const std::string& key : shared) {
        const std::string name = key;
        // The look is chosen from the key when the effect is built, not at registration.
        eng::TemplateRegistry::RegisterTemplate(
            std::string(CommonParticleWarehouse::kFolder) + "/" + name,
            [name](eng::Node* p) { return BuildBurst(p, name, SharedBurst(name)); });
    }
    // The configuration controller must exist by now and its skin table be loaded: without the
    // table no skin template is registered here.
    if (const auto* skins = TabrelConfigController::Instance()->GetTabrel_PlumoraSkinConfig())
        RegisterSkinTemplates(*skins);
}
