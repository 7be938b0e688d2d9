#pragma once
#include <string>
#include <string_view>

#include "app/IPoolObject.h"
#include "app/SceneSingleton.h"
#include "app/TemplatePools.h"

// Pools of IPoolObject templates keyed by an id of the template path; each taken object carries a
// PoolContext that puts it back here. Sizes come from the template's IPoolObject.
class PoolManager : public SceneSingleton<PoolManager> {
    ENG_COMPONENT(PoolManager)
public:
    PoolManager() = default;
    PoolManager(const PoolManager& other) : SceneSingleton<PoolManager>(other) {}

    void PreInitPool(std::string_view templatePath);
    IPoolObject* TakeOut(std::string_view templatePath);
    bool PutBack(IPoolObject* obj);
    void Clear();

    static int GeneratePoolId(std::string_view templatePath);

protected:
    void OnInit() override {}

private:
    eng::Node* LoadTemplate(std::string_view templatePath) const;

    TemplatePools m_PoolsDic{"PoolManager"};
};
