/*
 * Keeps pools of effects by name in dic, hands out copies and takes them back. InitSet must come
 * first, since it makes the holder under which each pool's own node is created; it then loads the
 * start-up effects one after another. GetParticle adds a pool when the name has none, and gives
 * the copy the key and the callback through which Recycle finds the same pool again.
 */
#include "play/CommonParticleWarehouse.h"

#include "app/ZelmorDebug.h"
#include "engine/scene/Node.h"

namespace {
constexpr const char* kNoParticle = "没有此粒子或者没有SimpleParticle脚本";
}

const std::array<const char*, 15>& CommonParticleWarehouse::StartupKeys() {
    // 11 to 14 are the level mode's blasts: its bomb items name the first two in their table rows.
    static const std::array<const char*, 15> keys{
        "2连爆炸",           "3连爆炸",       "4连爆炸",        "smoke_porps1 (star)", "smoke_porps1 (落地)",
        "WoodBox6-broken",   "木头1破碎",     "木头2-3破碎",    "木头4-6阶破碎",       "石头破碎",
        "fx_bomb_blast_big", "fx_bomb_blast", "fx_cross_blast", "fx_fire_cross",       "草破碎"};
    return keys;
}

eng::Task<void> CommonParticleWarehouse::InitSet(eng::Node* parentNode) {
    parent = parentNode;
    generalParticleContainerParent = particle_pools::MakeHolder("CommonParticleWarehouseParent", parentNode, true);
    dic.clear();
    co_await LoadParticles(kFolder);
}

std::shared_ptr<particle_pools::Pool> CommonParticleWarehouse::AddPool(const std::string& name, eng::Node* templateObj,
                                                                       int count) {
    eng::Node* holder = eng::Node::Create(name, generalParticleContainerParent.Get());
    holder->SetLocalPosition({0, 0, 0});
    auto pool = particle_pools::MakePool(holder, templateObj, count, false);
    if (!pool) {
        // A holder without a pool would stay behind as an empty node, so it is destroyed, and dic
        // is left as it was.
        eng::Node::Destroy(holder);
        return nullptr;
    }
    dic[name] = pool;
    return pool;
}

// The folder is taken by value so that the coroutine owns the string across its suspensions.
eng::Task<void> CommonParticleWarehouse::LoadParticles(std::string folderPath) {
    std::vector<std::string> paths;
    for (const char* key : StartupKeys()) paths.push_back(folderPath + "/" + key);
    for (const std::string& path : paths) {
        ZelmorDebug::Log("commonParticleWarehouse path:" + path, ZelmorDebug::kGreen);
        eng::Handle<eng::Node> proto = co_await particle_pools::LoadTemplateAsync(path);
        // The holder is tested after the wait because it may have been destroyed while the
        // template loaded. A key that fails is logged and skipped, and the later ones still load.
        if (!proto || !proto->GetComponent<SimpleParticle>() || !generalParticleContainerParent) {
            ZelmorDebug::LogError(kNoParticle);
            continue;
        }
        // The pool is filed under the template node's name, which has to equal the requested name
        // for GetParticle to find it.
        AddPool(proto->GetName(), proto.Get(), kCopies);
    }
}

SimpleParticle* CommonParticleWarehouse::GetParticle(const std::string& name) {
    auto it = dic.find(name);
    std::shared_ptr<particle_pools::Pool> pool = it != dic.end() ? it->second : nullptr;
    if (!pool) {
        eng::Node* proto = particle_pools::LoadTemplate(std::string(kFolder) + "/" + name);
        if (!proto || !proto->GetComponent<SimpleParticle>()) {
            ZelmorDebug::LogError(kNoParticle);
            return nullptr;
        }
        pool = AddPool(name, proto, 0);
        if (!pool) return nullptr;
    }
    SimpleParticle* copy = pool->GetObj();
    if (!copy) return nullptr;
    copy->key = name;
    // A reused copy that still has its callback keeps it. The lambda captures a handle rather than
    // the raw pointer, so a copy destroyed before the call is skipped.
    if (!copy->callBack) {
        eng::Handle<SimpleParticle> self(copy);
        std::weak_ptr<CommonParticleWarehouse*> owner = life_;
        copy->callBack = [owner, self] {
            auto warehouse = owner.lock();
            if (warehouse && self) (*warehouse)->Recycle(self.Get());
        };
    }
    return copy;
}

void CommonParticleWarehouse::Recycle(SimpleParticle* particle) {
    if (!particle) return;
    auto it = dic.find(particle->key);
    if (it == dic.end() || !it->second) {
        ZelmorDebug::LogError("不存在此特效");
        return;
    }
    it->second->RecycleObj(particle);
}
