#pragma once
#include <memory>
#include <string>

#include "app/GObjPool_WithPopList.h"
#include "engine/core/Handle.h"
#include "engine/task/Task.h"
#include "play/SimpleParticle.h"

namespace eng {
class Node;
}

// What the effect containers share: their pools, and the loading of effect templates.
namespace particle_pools {

using Pool = GObjPool_WithPopList<SimpleParticle>;

// The effect template's prototype, or null; completes at once (templates are built in code, in microseconds).
eng::Task<eng::Handle<eng::Node>> LoadTemplateAsync(std::string path);
// The same at once.
eng::Node* LoadTemplate(const std::string& path);

// A holder node named `name` under `parent`: a UI rectangle with local scale 1 when asked, at world
// position 0.
eng::Node* MakeHolder(const std::string& name, eng::Node* parent, bool uiTransform);

// A pool of `count` ready copies of the template's SimpleParticle under `holder`; null without one.
std::shared_ptr<Pool> MakePool(eng::Node* holder, eng::Node* templateObj, int count, bool addSimpleParticle);

// A taken copy goes back to `pool` when its system stops (set once per copy unless `replace`).
void ReturnWhenStopped(SimpleParticle* copy, const std::shared_ptr<Pool>& pool, bool replace);

}  // namespace particle_pools
