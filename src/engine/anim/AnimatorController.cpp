/*
 * Builds the layered table of named states that animators play from, and answers lookups in it.
 * Parse turns text into a JSON value and hands it to FromJson, which fills a new controller
 * through the same AddLayer, SetDefaultState and AddState calls that code can use. Failures they
 * report come back as null, with a message for callers that passed an error string. Default and
 * next states are kept as plain names and are not checked against the layer.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"

namespace eng {

int AnimatorController::AddLayer(std::string name) {
    layers_.push_back({std::move(name), {}, {}});
    return LayerCount() - 1;
}

AnimatorController::State& AnimatorController::AddState(int layer, std::string name,
                                                        std::shared_ptr<AnimationClip> clip) {
    // std::clamp below needs an upper bound of at least 0, so an empty controller gets a layer
    // first.
    if (layers_.empty()) AddLayer("Base Layer");
    // An out-of-range layer is pulled to the nearest one: with 2 layers, 5 adds to layer 1.
    Layer& l = layers_.at(static_cast<std::size_t>(std::clamp(layer, 0, LayerCount() - 1)));
    int hash = Animator::StringToHash(name);
    l.states.push_back({std::move(name), hash, std::move(clip), 1.0f, {}});
    // The reference goes stale when a later AddState grows this layer's vector, so use it at once.
    return l.states.back();
}

void AnimatorController::SetDefaultState(int layer, std::string name) {
    if (layer >= 0 && layer < LayerCount()) layers_[static_cast<std::size_t>(layer)].defaultState = std::move(name);
}

// When names repeat, the first state added wins.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Clips are compared by pointer, so two inline clips with the same content are both listed.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (const Layer& l : layers_)
        for (const State& s : l.states)
            if (s.clip && std::find(out.begin(), out.end(), s.clip) == out.end()) out.push_back(s.clip);
    return out;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const ClipResolver& resolver,
                                                                 std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AnimatorController> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("controller: not an object");
    auto ctrl = std::make_shared<AnimatorController>(j.value("name", std::string{}));
    // value() covers a missing key but throws on a key of the wrong type; the catch turns that
    // into an error message.
    try {
        for (const auto& lj : j.value("layers", nlohmann::json::array())) {
            int layer = ctrl->AddLayer(lj.value("name", std::string{}));
            ctrl->SetDefaultState(layer, lj.value("default", std::string{}));
            for (const auto& sj : lj.value("states", nlohmann::json::array())) {
                std::string name = sj.value("name", std::string{});
                if (name.empty()) return fail("controller " + ctrl->name_ + ": state without a name");
                // Stays null when the state has no clip; the state is added all the same.
                std::shared_ptr<AnimationClip> clip;
                if (sj.contains("clip") && sj["clip"].is_object()) {
                    clip = AnimationClip::FromJson(sj["clip"], error);
                    if (!clip) return nullptr;
                } else if (sj.contains("clip") && sj["clip"].is_string()) {
                    std::string clipName = sj["clip"].get<std::string>();
                    clip = resolver ? resolver(clipName) : nullptr;
                    if (!clip) return fail("controller " + ctrl->name_ + ": clip \"" + clipName + "\" not found");
                }
                State& st = ctrl->AddState(layer, std::move(name), std::move(clip));
                st.speed = sj.value("speed", 1.0f);
                st.next = sj.value("next", std::string{});
            }
        }
    } catch (const nlohmann::json::exception& ex) {
        return fail("controller " + ctrl->name_ + ": " + ex.what());
    }
    return ctrl;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const ClipResolver& resolver,
                                                              std::string* error) {
    // With exceptions off, bad text gives a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "controller: not valid JSON";
        return nullptr;
    }
    return FromJson(j, resolver, error);
}

}  // namespace eng
