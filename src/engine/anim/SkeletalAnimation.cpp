/*
 * Plays named animations on numbered tracks and turns their progress into a simple movement of one
 * sprite. Update feeds the frame's time through Advance to AdvanceTrack, which moves the track's
 * current entry, raises its events and then starts the next queued entry when it is due. GetPose
 * reads the current entries without changing them, and DrawOnCanvas draws the sprite with that
 * pose. Handlers run in the middle of these steps and may set, clear or add tracks, so the code
 * finds a track again by index after raising events instead of keeping a reference.
 */
#include "engine/anim/SkeletalAnimation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/canvas/DrawContext.h"
#include "engine/canvas/SpriteUv.h"
#include "engine/core/Ascii.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace eng {

// A negative duration becomes 0; such an animation can be current on a track but raises no events
// or completes and adds nothing to the pose. The returned reference is good until the next
// AddAnimation, which may move the vector.
SkeletalData::Animation& SkeletalData::AddAnimation(std::string name, float duration, SkeletalMotion motion) {
    animations_.push_back({std::move(name), std::max(0.0f, duration), motion, {}});
    return animations_.back();
}

const SkeletalData::Animation* SkeletalData::FindAnimation(std::string_view name) const {
    for (const Animation& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

// Words are looked for anywhere in the lowercased name and the first matching line wins, so the
// order of the tests matters: "Coin_Idle" bobs, because "idle" is tested before "coin".
SkeletalMotion SkeletalData::MotionFor(const Animation& a) {
    if (a.motion != SkeletalMotion::Auto) return a.motion;
    std::string n = Ascii::Lower(a.name);
    auto has = [&](std::string_view w) { return n.find(w) != std::string::npos; };
    if (has("idle") || has("normal") || has("stay")) return SkeletalMotion::Bob;
    if (has("spin") || has("rotate") || has("loading")) return SkeletalMotion::Spin;
    // "animation" has to be the whole name here; "animation2" matches nothing and ends up as
    // Pulse.
    if (n == "animation" || has("coin") || has("flip")) return SkeletalMotion::Flip;
    if (has("hold")) return SkeletalMotion::Sway;
    if (has("shake") || has("hit") || has("hurt")) return SkeletalMotion::Shake;
    if (has("chuxian") || has("appear") || has("show") || has("pop")) return SkeletalMotion::PopIn;
    return SkeletalMotion::Pulse;
}

std::shared_ptr<SkeletalData> SkeletalData::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<SkeletalData> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail("skeletal data: not an object");
    static const std::pair<std::string_view, SkeletalMotion> kMotions[] = {
        {"auto", SkeletalMotion::Auto}, {"none", SkeletalMotion::None},   {"bob", SkeletalMotion::Bob},
        {"spin", SkeletalMotion::Spin}, {"flip", SkeletalMotion::Flip},   {"pulse", SkeletalMotion::Pulse},
        {"sway", SkeletalMotion::Sway}, {"shake", SkeletalMotion::Shake}, {"popin", SkeletalMotion::PopIn},
    };
    try {
        auto data = std::make_shared<SkeletalData>(j.value("name", std::string{}));
        data->width = j.value("width", 100.0f);
        data->height = j.value("height", 100.0f);
        for (const auto& aj : j.value("animations", nlohmann::json::array())) {
            std::string name = aj.value("name", std::string{});
            if (name.empty()) return fail("skeletal data " + data->name_ + ": animation without a name");
            std::string m = aj.value("motion", std::string{"auto"});
            // The match is exact and case-sensitive, and an unknown word fails the whole load
            // instead of falling back to auto.
            auto it = std::find_if(std::begin(kMotions), std::end(kMotions), [&](auto& p) { return p.first == m; });
            if (it == std::end(kMotions))
                return fail("skeletal data " + data->name_ + ": unknown motion \"" + m + "\"");
            Animation& a = data->AddAnimation(name, aj.value("duration", 1.0f), it->second);
            for (const auto& ej : aj.value("events", nlohmann::json::array()))
                a.events.push_back({ej.value("time", 0.0f), ej.value("name", std::string{}),
                                    ej.value("string", std::string{}), ej.value("float", 0.0f), ej.value("int", 0)});
            // AdvanceTrack fires events in stored order, so they must be sorted by time; the
            // stable sort keeps events of equal time in file order.
            std::stable_sort(a.events.begin(), a.events.end(),
                             [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
        }
        for (const auto& bj : j.value("bones", nlohmann::json::array()))
            data->bones.push_back({bj.value("name", std::string{}), {bj.value("x", 0.0f), bj.value("y", 0.0f)}});
        for (const auto& sj : j.value("skins", nlohmann::json::array())) data->skins.push_back(sj.get<std::string>());
        for (const auto& sj : j.value("slots", nlohmann::json::array()))
            data->slots.push_back({sj.value("name", std::string{}), sj.value("attachment", std::string{}),
                                   sj.value("attachments", std::vector<std::string>{})});
        return data;
    } catch (const nlohmann::json::exception& ex) {
        return fail(std::string("skeletal data: ") + ex.what());
    }
}

// A negative trackTime means the entry is still waiting, and shows the start. With duration 1 and
// trackTime 2.5, a looping entry gives 0.5 and a single pass holds at 1.
float TrackEntry::AnimationTime() const {
    if (trackTime <= 0 || duration <= 0) return 0;
    if (loop) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

SkeletalAnimation::SkeletalAnimation() { WantUpdate(); }

SkeletalAnimation::SkeletalAnimation(std::shared_ptr<SkeletalData> data) : SkeletalAnimation() {
    data_ = std::move(data);
    SetupRig();
}

// The copy shares the data but has its own bones, skin and attachments. Tracks and event handlers
// are left out, so it starts with nothing playing and nobody listening.
SkeletalAnimation::SkeletalAnimation(const SkeletalAnimation& o)
    : Component(o),
      timeScale(o.timeScale),
      color(o.color),
      useUnscaledTime(o.useUnscaledTime),
      data_(o.data_),
      bones_(o.bones_),
      skin_(o.skin_),
      attachments_(o.attachments_) {}

void SkeletalAnimation::SetData(std::shared_ptr<SkeletalData> data) {
    // Tracks end before the data changes, so onEnd handlers still see the data their entries came
    // from.
    ClearTracks();
    data_ = std::move(data);
    SetupRig();
}

// Fills bones_ in the order of the data's bones; FindBonePosition relies on both lists sharing an
// index.
void SkeletalAnimation::SetupRig() {
    bones_.clear();
    if (data_)
        for (const SkeletalData::Bone& b : data_->bones) bones_.push_back(b.position);
    skin_ = 0;
    SetSlotsToSetupPose();
}

// The caller may write through the pointer to move the bone. It holds until SetupRig rebuilds the
// list, which SetData does.
Vec2* SkeletalAnimation::FindBonePosition(std::string_view name) {
    if (!data_) return nullptr;
    for (std::size_t i = 0; i < data_->bones.size() && i < bones_.size(); ++i)
        if (data_->bones[i].name == name) return &bones_[i];
    return nullptr;
}

bool SkeletalAnimation::SetSkin(int index) {
    if (!data_ || index < 0 || index >= static_cast<int>(data_->skins.size())) return false;
    skin_ = index;
    return true;
}

void SkeletalAnimation::SetSlotsToSetupPose() {
    attachments_.clear();
    if (data_)
        for (const SkeletalData::Slot& slot : data_->slots) attachments_.push_back(slot.attachment);
}

const std::string* SkeletalAnimation::GetAttachment(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(attachments_.size())) return nullptr;
    return &attachments_[static_cast<std::size_t>(slot)];
}

// Only a name in the slot's own attachments list is accepted; otherwise the slot keeps what it
// shows.
bool SkeletalAnimation::SetAttachment(int slot, std::string_view attachment) {
    if (!data_ || slot < 0 || slot >= static_cast<int>(attachments_.size())) return false;
    const auto& names = data_->slots[static_cast<std::size_t>(slot)].attachments;
    if (std::find(names.begin(), names.end(), attachment) == names.end()) return false;
    attachments_[static_cast<std::size_t>(slot)] = std::string(attachment);
    return true;
}

bool SkeletalAnimation::HasAnimation(std::string_view name) const { return data_ && data_->FindAnimation(name); }

float SkeletalAnimation::GetDuration(std::string_view name) const {
    const SkeletalData::Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

// Creates missing tracks up to the index, and a negative index means track 0. Growing can move the
// vector, so a Track reference taken earlier may be stale after this call.
SkeletalAnimation::Track& SkeletalAnimation::TrackAt(int track) {
    if (track < 0) track = 0;
    if (tracks_.size() <= static_cast<std::size_t>(track)) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

// Only builds the entry; Start or Enqueue puts it on a track. The duration is copied, so the entry
// keeps its length even if the data's animation changes later.
std::shared_ptr<TrackEntry> SkeletalAnimation::Make(int track, std::string_view name, bool loop) {
    const SkeletalData::Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("[SkeletalAnimation] no animation \"" + std::string(name) + "\" on " + GetName());
        return nullptr;
    }
    auto e = std::make_shared<TrackEntry>();
    e->animation = a->name;
    e->track = std::max(0, track);
    e->loop = loop;
    e->duration = a->duration;
    return e;
}

// Taking the pointer by value keeps the entry alive through both calls, even if a handler drops
// the last other reference. The entry's own handlers run before the component's.
void SkeletalAnimation::End(std::shared_ptr<TrackEntry> e) {
    e->onEnd.Invoke(*e);
    onEnd.Invoke(*e);
}

void SkeletalAnimation::Start(int track, std::shared_ptr<TrackEntry> e) {
    Track& t = TrackAt(track);
    // Set before the events are raised, so a handler calling GetCurrent already finds the new
    // entry.
    t.current = e;
    e->track = std::max(0, track);
    t.emptyLeft = e->IsEmpty() ? e->duration : -1;
    e->onStart.Invoke(*e);
    onStart.Invoke(*e);
}

std::shared_ptr<TrackEntry> SkeletalAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    if (auto old = t.current) {
        // Detached before End, so a handler that clears this track does not end the same entry
        // twice.
        t.current.reset();
        End(old);
    }
    Start(track, e);
    return e;
}

// The track must have a current or a queued entry, which both callers check. The stored delay is
// measured on the trackTime of the entry before this one.
void SkeletalAnimation::Enqueue(Track& t, const std::shared_ptr<TrackEntry>& e, float delay) {
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    if (delay <= 0) {
        // When the last entry completes its current pass.
        float complete = last.duration;
        // The end of the pass now playing: with duration 2 and trackTime 5, floor(2.5) + 1 = 3
        // passes, so 6. A delay of -0.5 then gives 5.5.
        if (last.loop && last.duration > 0)
            complete = last.duration * (std::floor(std::max(0.0f, last.trackTime) / last.duration) + 1);
        delay = std::max(0.0f, complete + delay);
    }
    e->delay = delay;
    t.queue.push_back(e);
}

std::shared_ptr<TrackEntry> SkeletalAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    auto e = Make(track, name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    if (!t.current && t.queue.empty()) {
        // A delay of 1.5 starts trackTime at -1.5. The entry is current and onStart is raised
        // right away, but it shows its first moment until the time passes 0.
        e->trackTime = -std::max(0.0f, delay);  // waits, then plays from its start
        Start(track, e);
        return e;
    }
    Enqueue(t, e, delay);
    return e;
}

std::shared_ptr<TrackEntry> SkeletalAnimation::SetEmptyAnimation(int track, float mixDuration) {
    auto e = std::make_shared<TrackEntry>();
    e->track = std::max(0, track);
    e->duration = std::max(0.0f, mixDuration);
    Track& t = TrackAt(track);
    t.queue.clear();
    if (auto old = t.current) {
        t.current.reset();
        End(old);
    }
    Start(track, e);
    // A zero duration empties the track in this call. The check is needed because an onStart
    // handler may already have put another entry there.
    if (e->duration <= 0 && TrackAt(track).current == e) {
        TrackAt(track).current.reset();
        End(e);
    }
    return e;
}

std::shared_ptr<TrackEntry> SkeletalAnimation::AddEmptyAnimation(int track, float mixDuration, float delay) {
    Track& t = TrackAt(track);
    if (!t.current && t.queue.empty()) return SetEmptyAnimation(track, mixDuration);
    auto e = std::make_shared<TrackEntry>();
    e->track = std::max(0, track);
    e->duration = std::max(0.0f, mixDuration);
    // Unlike SetEmptyAnimation, this leaves the current entry and the queue in place; the empty
    // entry waits its turn.
    Enqueue(t, e, delay);
    return e;
}

// An unknown or negative track is ignored here, not created or moved to 0 as in TrackAt.
void SkeletalAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<std::size_t>(track)];
    t.queue.clear();
    if (auto old = t.current) {
        t.current.reset();
        End(old);
    }
}

void SkeletalAnimation::ClearTracks() {
    // Goes by index and reads the size again each time, since an onEnd handler may add tracks and
    // move the vector.
    for (std::size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int>(i));
}

std::shared_ptr<TrackEntry> SkeletalAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)].current;
}

void SkeletalAnimation::Update() { Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SkeletalAnimation::Advance(float dt) {
    // Written as a negated test so that a NaN dt is refused too.
    if (!(dt > 0) || timeScale == 0) return;
    for (std::size_t i = 0; i < tracks_.size(); ++i) AdvanceTrack(static_cast<int>(i), dt * timeScale);
}

void SkeletalAnimation::AdvanceTrack(int index, float dt) {
    // True while the entry is still current on this track; asked after each pair of handler calls,
    // as a handler may have replaced it.
    auto still = [&](const std::shared_ptr<TrackEntry>& e) {
        return static_cast<std::size_t>(index) < tracks_.size() &&
               tracks_[static_cast<std::size_t>(index)].current == e;
    };
    std::shared_ptr<TrackEntry> e = tracks_[static_cast<std::size_t>(index)].current;
    if (!e) return;
    float prev = e->trackTime;
    float now = prev + dt * e->timeScale;
    // An entry with a timeScale of 0 or less stops here, which also holds back the queue behind
    // it.
    if (!(now > prev)) return;
    e->trackTime = now;

    if (e->IsEmpty()) {
        if (now >= e->duration) {
            tracks_[static_cast<std::size_t>(index)].current.reset();
            End(e);
        }
    } else if (e->duration > 0) {
        const SkeletalData::Animation* anim = data_ ? data_->FindAnimation(e->animation) : nullptr;
        // Walk the passes between the two times: events in order, a complete at each pass's end.
        float pos = std::max(prev, 0.0f);
        // Duration 1, looping, from 0.8 to 2.3: the segments end at 1, 2 and 2.3, so an event at
        // 0.5 fires once (at 1.5) and complete is raised twice. The cap of 64 passes bounds the
        // work when a long step meets a very short animation; trackTime has already moved on, so
        // passes beyond it raise nothing.
        for (int guard = 0; pos < now && guard < 64; ++guard) {
            float passStart = std::floor(pos / e->duration) * e->duration;
            // trackTime keeps growing after a single pass ends, because queued delays are measured
            // on it; this stops its events from firing again.
            if (!e->loop && passStart > 0) break;  // a single pass is over
            float passEnd = passStart + e->duration;
            float segEnd = std::min(now, passEnd);
            if (anim)
                for (const AnimationEvent& ev : anim->events) {
                    float at = passStart + ev.time;
                    // The start is excluded and the end included, so an event exactly on the end
                    // of one segment fires now and not again in the next.
                    if (at > pos && at <= segEnd) {
                        e->onEvent.Invoke(*e, ev);
                        onEvent.Invoke(*e, ev);
                        if (!still(e)) return;
                    }
                }
            if (segEnd >= passEnd) {
                e->onComplete.Invoke(*e);
                onComplete.Invoke(*e);
                if (!still(e)) return;
                // The finished entry stays current and holds its last pose until something is
                // queued, set or cleared.
                if (!e->loop) break;
            }
            pos = segEnd;
        }
    }

    // Looked up only now, since the handlers above may have grown tracks_.
    Track& t = tracks_[static_cast<std::size_t>(index)];
    if (!t.queue.empty()) {
        std::shared_ptr<TrackEntry> next = t.queue.front();
        // On a track that has just become empty, the next entry starts whatever its delay.
        bool due = !t.current || e->trackTime >= next->delay;
        if (due) {
            // Taken off the queue before any handler runs; the local pointer keeps it alive. At
            // most one queued entry starts per call, and time past its delay is not passed on to
            // it.
            t.queue.erase(t.queue.begin());
            if (t.current == e) {
                t.current.reset();
                End(e);
            }
            Start(index, next);
            // An empty entry with no duration clears the track at once, as in SetEmptyAnimation.
            if (next->IsEmpty() && next->duration <= 0 && still(next)) {
                tracks_[static_cast<std::size_t>(index)].current.reset();
                End(next);
            }
        }
    }
}

// A single pass that has finished still counts, as it stays current.
bool SkeletalAnimation::IsVisible() const {
    for (const Track& t : tracks_)
        if (t.current && !t.current->IsEmpty()) return true;
    return false;
}

// Tracks combine: offsets and rotations add up, scales multiply.
SkeletalAnimation::Pose SkeletalAnimation::GetPose() const {
    Pose pose;
    pose.alpha = color.a;
    if (!data_) return pose;
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e || e->IsEmpty()) continue;
        const SkeletalData::Animation* a = data_->FindAnimation(e->animation);
        if (!a || e->duration <= 0) continue;
        float p = e->AnimationTime() / e->duration;
        // The sine is 0 at both ends of a pass, so loops join smoothly and a finished Bob, Pulse
        // or Sway rests in the neutral pose.
        float wave = std::sin(2 * kPi * p);
        switch (SkeletalData::MotionFor(*a)) {
            case SkeletalMotion::Bob:
                // With height 100 the sprite moves 4 units either way.
                pose.offset.y += 0.04f * data_->height * wave;
                break;
            case SkeletalMotion::Spin:
                pose.rotation -= 360.0f * p;
                break;
            case SkeletalMotion::Flip:
                // Goes from 1 through 0 to -1 at half the pass, which mirrors the sprite, and back
                // to 1.
                pose.scale.x *= std::cos(2 * kPi * p);
                break;
            case SkeletalMotion::Pulse:
                pose.scale = pose.scale * (1 + 0.08f * wave);
                break;
            case SkeletalMotion::Sway:
                pose.rotation += 8.0f * wave;
                break;
            case SkeletalMotion::Shake:
                // Three swings that fade out over the pass: with width 100, the first peak at p =
                // 1/12 is 5 * 11/12, about 4.6 units.
                pose.offset.x += 0.05f * data_->width * std::sin(6 * kPi * p) * (1 - p);
                break;
            case SkeletalMotion::PopIn: {
                const float c1 = 1.70158f, c3 = c1 + 1;
                float q = p - 1;
                // Grows from 0 at p = 0, is already past full size at p = 0.5 (about 1.09), and
                // settles at exactly 1.
                pose.scale = pose.scale * (1 + c3 * q * q * q + c1 * q * q);
                break;
            }
            case SkeletalMotion::None:
            // MotionFor has already turned Auto into a real motion; the case is listed to complete
            // the switch.
            case SkeletalMotion::Auto:
                break;
        }
    }
    return pose;
}

}  // namespace eng

namespace eng {

void SkeletalAnimation::DrawOnCanvas(DrawList& list, const Affine2& toList, float alpha) const {
    const Sprite* sprite = GetSprite();
    if (!IsVisible() || !sprite || !sprite->texture || !GetData()) return;
    Pose pose = GetPose();
    Color c = color;
    // GetPose has already put color.a into the pose's alpha, so it replaces c.a here; multiplying
    // would count it twice.
    c.a = pose.alpha * alpha;
    if (c.a <= 0) return;
    float w = GetData()->width, h = GetData()->height;
    // Read from right to left: the pose applies first, in the node's own space, then the node's
    // transform, then the list's.
    Affine2 m = toList * GetNode()->LocalToWorld() *
                Affine2::TRS(Vec3{pose.offset.x, pose.offset.y, 0}, pose.rotation, Vec3{pose.scale.x, pose.scale.y, 1});
    // Kept between draws to reuse their memory, so they must be cleared before each use.
    thread_local std::vector<DrawVertex> v;
    thread_local std::vector<int> idx;
    v.clear();
    idx.clear();
    // Places the pivot at the origin, so the pose turns and scales around it: with pivot 0.5 and
    // width 100, x runs from -50 to 50.
    SpriteUv::Of(sprite).PushQuad(v, idx, {-sprite->pivot.x * w, -sprite->pivot.y * h, w, h}, 0, 0, 1, 1, c);
    DrawContext(list, m, 1).AddMesh(sprite->texture, v, idx, {});
}

}  // namespace eng
