// Synthesizes the game's sound effects and its music loops as WAV files: its own set, and one clip for every
// sound the configuration tables name (made by the words of the name when the game has none of its own).
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Synth.h"
#include "config/TableSounds.h"
#include "engine/core/Ascii.h"
#include "engine/core/Fnv1a.h"

using namespace synth;

namespace {
// Shorthand for the fields most clips set. Release keeps the default of Tone, and vibrato and
// low-pass stay off unless the caller sets them afterwards. A decay of 0 holds the level until the
// release.
Tone T(Wave w, float hz0, float hz1, float seconds, float volume, float decay = 0, float attack = 0.004f) {
    Tone t;
    t.wave = w;
    t.startHz = hz0;
    t.endHz = hz1;
    t.seconds = seconds;
    t.volume = volume;
    t.decay = decay;
    t.attack = attack;
    return t;
}

// Notes as MIDI numbers.
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71;
constexpr int C5 = 72, D5 = 74, E5 = 76, F5 = 77, G5 = 79, A5 = 81, B5 = 83, C6 = 84, E6 = 88, G6 = 91;

// Starts one note every `step` seconds, each sounding for `length`; when `length` is the larger
// the notes overlap into a chord. What reaches past the end of `b` is cut, since nothing wraps
// here.
void Arpeggio(Buffer& b, const std::vector<int>& notes, float at, float step, float length, float volume, Wave w) {
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Tone t = T(w, NoteHz(notes[i]), NoteHz(notes[i]), length, volume, length * 0.5f);
        t.lowPassHz = 5000;
        b.Add(t, at + step * static_cast<float>(i));
    }
}

Buffer Drop() {
    Buffer b(0.28f);
    b.Add(T(Wave::Sine, 480, 150, 0.12f, 0.9f, 0.07f, 0.002f), 0);
    // Noise has no pitch, so the two frequencies only need to be equal and non-zero to keep the
    // glide ratio in Add at 1. The colour comes from the low-pass. The same holds for every noise
    // tone below.
    Tone n = T(Wave::Noise, 1, 1, 0.03f, 0.25f, 0.01f, 0.001f);
    n.lowPassHz = 1800;
    b.Add(n, 0);
    // Volumes above only set the balance between the layers; the final peak is decided here, which
    // is why it comes last.
    b.Normalize(0.8f);
    return b;
}

Buffer DropPM() {
    Buffer b(0.2f);
    b.Add(T(Wave::Sine, 900, 380, 0.08f, 0.8f, 0.05f, 0.002f), 0);
    b.Add(T(Wave::Triangle, 1400, 700, 0.05f, 0.25f, 0.03f, 0.002f), 0.01f);
    b.Normalize(0.7f);
    return b;
}

// Two short upward chirps 0.06 s apart slightly overlap, and a bell follows at 0.1 s. The filtered
// noise at time 0 gives the start its edge.
Buffer Merge() {
    Buffer b(0.42f);
    b.Add(T(Wave::Sine, 420, 900, 0.07f, 0.8f, 0.06f, 0.002f), 0);
    b.Add(T(Wave::Sine, 700, 1400, 0.08f, 0.7f, 0.08f, 0.002f), 0.06f);
    b.Bell(NoteHz(E6), 0.1f, 0.3f, 0.25f);
    Tone n = T(Wave::Noise, 1, 1, 0.02f, 0.3f, 0.008f, 0.001f);
    n.lowPassHz = 3000;
    b.Add(n, 0);
    b.Normalize(0.8f);
    return b;
}

Buffer Biggest() {
    Buffer b(1.5f);
    Arpeggio(b, {C5, E5, G5, C6}, 0, 0.09f, 0.5f, 0.5f, Wave::Triangle);
    // The held chord enters at 0.36 s, one step after the last of the four arpeggio notes (0,
    // 0.09, 0.18, 0.27).
    for (int n : {C5, E5, G5}) b.Add(T(Wave::Saw, NoteHz(n), NoteHz(n), 0.7f, 0.12f, 0.5f, 0.02f), 0.36f);
    // The bells cycle through MIDI 96, 100 and 104 twice, 0.08 s apart.
    for (int i = 0; i < 6; ++i) b.Bell(NoteHz(C6 + (i % 3) * 4 + 12), 0.4f + i * 0.08f, 0.5f, 0.12f);
    b.LowPass(7000);
    b.Echo(0.11f, 0.3f, 0.4f);
    // Fading after the echo also takes the repeats down to silence at the end of the buffer; an
    // echo added later could still be cut off audibly.
    b.FadeOut(0.2f);
    b.Normalize(0.8f);
    return b;
}

Buffer GameFinish() {
    Buffer b(1.8f);
    Arpeggio(b, {G4, E4, C4}, 0, 0.22f, 0.3f, 0.5f, Wave::Square);
    // Slides from MIDI 59 down to 55 as the third note, begun at 0.44 s and 0.3 s long, dies away.
    Tone womp = T(Wave::Triangle, NoteHz(C4 - 1), NoteHz(C4 - 5), 0.7f, 0.6f, 0.5f, 0.01f);
    womp.vibratoHz = 6;
    womp.vibratoDepth = 0.4f;
    b.Add(womp, 0.7f);
    b.LowPass(2500);
    b.FadeOut(0.3f);
    b.Normalize(0.75f);
    return b;
}

Buffer Hammer() {
    Buffer b(0.6f);
    b.Add(T(Wave::Sine, 200, 80, 0.15f, 0.9f, 0.1f, 0.001f), 0);
    Tone n = T(Wave::Noise, 1, 1, 0.06f, 0.6f, 0.03f, 0.001f);
    n.lowPassHz = 2500;
    b.Add(n, 0);
    // Two high sines that are not multiples of each other start 5 ms after the blow and ring
    // longer than it, which gives the metallic colour.
    b.Add(T(Wave::Sine, 1250, 1250, 0.35f, 0.2f, 0.12f, 0.001f), 0.005f);
    b.Add(T(Wave::Sine, 2780, 2780, 0.3f, 0.12f, 0.08f, 0.001f), 0.005f);
    b.Normalize(0.85f);
    return b;
}

Buffer SuperRemove() {
    Buffer b(1.1f);
    // The noise gets a buffer of its own because LowPass works on a whole buffer; filtered in `b`,
    // the notes and bells would be dulled too.
    Buffer whoosh(0.7f);
    // With no decay and a 0.25 s attack the noise swells instead of striking.
    Tone n = T(Wave::Noise, 1, 1, 0.6f, 0.5f, 0, 0.25f);
    n.release = 0.1f;
    whoosh.Add(n, 0);
    whoosh.LowPass(1500);
    b.Mix(whoosh, 0);
    Arpeggio(b, {C6, E6, G6, C6 + 12}, 0.25f, 0.07f, 0.4f, 0.3f, Wave::Sine);
    for (int i = 0; i < 5; ++i) b.Bell(NoteHz(G6 + (i % 2) * 5), 0.45f + i * 0.09f, 0.35f, 0.1f);
    b.Echo(0.09f, 0.35f, 0.4f);
    b.FadeOut(0.15f);
    b.Normalize(0.8f);
    return b;
}

Buffer Shake() {
    Buffer b(0.9f);
    Tone n = T(Wave::Noise, 1, 1, 0.75f, 0.8f, 0, 0.05f);
    n.release = 0.1f;
    b.Add(n, 0);
    // Filter and tremolo act on what is in the buffer so far, the noise alone. The low sine is
    // added after them and so stays steady under the shaking.
    b.LowPass(220);
    b.Tremolo(13, 0.8f);
    b.Add(T(Wave::Sine, 70, 55, 0.8f, 0.4f, 0.5f, 0.02f), 0);
    b.FadeOut(0.2f);
    b.Normalize(0.85f);
    return b;
}

// Rings one bell per note, `step` seconds apart, each for 80% of `length`. Later bells can reach
// past the end and are cut, and the fade hides that.
Buffer Chime(std::vector<int> notes, float length, float step) {
    Buffer b(length);
    for (std::size_t i = 0; i < notes.size(); ++i) b.Bell(NoteHz(notes[i]), step * i, length * 0.8f, 0.35f);
    b.Echo(0.12f, 0.3f, 0.35f);
    b.FadeOut(0.15f);
    b.Normalize(0.75f);
    return b;
}

Buffer WaitLoop() {
    // Two seconds that repeat without a seam: every partial and the shimmer fit whole cycles.
    Buffer b(2.0f);
    // In two seconds these make 1320, 1660 and 1980 cycles, so each wave ends where it began.
    for (int hz : {660, 830, 990}) {
        Tone t = T(Wave::Sine, static_cast<float>(hz), static_cast<float>(hz), 2.0f, 0.2f, 0, 0);
        // With no attack and no release each tone covers exactly the buffer's length. A release
        // tail would wrap and sound on top of the start, making a bump at every repeat.
        t.release = 0;
        b.Add(t, 0, true);
    }
    // 4 Hz gives eight full swings in the loop. It is applied before the bells so that they are
    // not pulsed, and there is no fade since that would open a gap at the seam.
    b.Tremolo(4, 0.6f);
    // The last bell starts at 1.5 s and lasts about 0.95 s, so roughly 0.45 s of it wraps to the
    // start.
    for (int i = 0; i < 4; ++i) b.Bell(NoteHz(E6 + (i % 2) * 3), 0.5f * i, 0.9f, 0.08f, true);
    b.Normalize(0.5f);
    return b;
}

Buffer Reward() {
    Buffer b(1.3f);
    Arpeggio(b, {C5, E5, G5, E5, C6}, 0, 0.1f, 0.3f, 0.45f, Wave::Triangle);
    b.Bell(NoteHz(C6 + 12), 0.45f, 0.8f, 0.25f);
    b.Echo(0.1f, 0.25f, 0.3f);
    b.FadeOut(0.2f);
    b.Normalize(0.8f);
    return b;
}

Buffer Coin() {
    Buffer b(0.45f);
    Tone a = T(Wave::Square, NoteHz(B5), NoteHz(B5), 0.07f, 0.35f);
    a.lowPassHz = 6000;
    // The higher note starts as the hold of the first one ends and rings longer: a quick step up
    // from B5 to E6.
    Tone c = T(Wave::Square, NoteHz(E6), NoteHz(E6), 0.3f, 0.35f, 0.12f);
    c.lowPassHz = 6000;
    b.Add(a, 0);
    b.Add(c, 0.07f);
    b.Normalize(0.7f);
    return b;
}

Buffer StarSound() {
    Buffer b(0.7f);
    b.Add(T(Wave::Sine, 1200, 2400, 0.15f, 0.3f, 0.1f, 0.003f), 0);
    b.Bell(NoteHz(G6), 0.08f, 0.5f, 0.35f);
    b.Bell(NoteHz(C6 + 12), 0.16f, 0.45f, 0.25f);
    b.Echo(0.08f, 0.3f, 0.35f);
    b.Normalize(0.75f);
    return b;
}

// `second` picks the short form with two chords, otherwise four are played. All but the last are
// short, and the last is held for 0.9 s with vibrato.
Buffer Fanfare(bool second) {
    Buffer b(second ? 1.6f : 2.1f);
    std::vector<std::vector<int>> chords =
        second ? std::vector<std::vector<int>>{{G4, B4, D5}, {C5, E5, G5}}
               : std::vector<std::vector<int>>{{C4, E4, G4}, {F4, A4, C5}, {G4, B4, D5}, {C5, E5, G5}};
    float at = 0;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        float len = i + 1 == chords.size() ? 0.9f : 0.22f;
        for (int n : chords[i]) {
            Tone t = T(Wave::Saw, NoteHz(n), NoteHz(n), len, 0.16f, len, 0.015f);
            t.lowPassHz = 2600;
            t.vibratoHz = 5;
            t.vibratoDepth = i + 1 == chords.size() ? 0.15f : 0;
            b.Add(t, at);
        }
        at += 0.24f;
    }
    // `at` is already one step past the last chord, so the bells begin 0.04 s after that chord
    // starts: at 0.76 s in the long form, where it starts at 0.72 s.
    for (int i = 0; i < 4; ++i) b.Bell(NoteHz(C6 + 12 + (i % 2) * 7), at - 0.2f + i * 0.1f, 0.5f, 0.12f);
    b.Echo(0.13f, 0.3f, 0.3f);
    b.FadeOut(0.3f);
    b.Normalize(0.8f);
    return b;
}

Buffer Click() {
    Buffer b(0.07f);
    b.Add(T(Wave::Sine, 1900, 1500, 0.02f, 0.7f, 0.012f, 0.0005f), 0);
    Tone n = T(Wave::Noise, 1, 1, 0.006f, 0.3f, 0.003f, 0.0005f);
    // The default release of 0.02 s would be longer than the noise itself; this keeps the whole
    // burst to 0.01 s.
    n.release = 0.004f;
    b.Add(n, 0);
    b.Normalize(0.6f);
    return b;
}

Buffer Tick() {
    Buffer b(0.08f);
    b.Add(T(Wave::Square, 2400, 2400, 0.015f, 0.4f, 0.01f, 0.0005f), 0);
    // Takes the hard edges off the square wave, which would otherwise sound harsh at this pitch.
    b.LowPass(5000);
    b.Normalize(0.5f);
    return b;
}

// The music loop; other tracks are the same tune moved to another key and tempo, with another lead.
Buffer Music(int transpose = 0, float bpm = 112, Wave leadWave = Wave::Sine) {
    // Eight bars, C - Am - F - G twice; tails wrap round so the loop has no seam.
    const float beat = 60.0f / bpm, bar = beat * 4;
    // Exactly eight bars, since anything else would break the rhythm where the loop repeats; at
    // 112 bpm that is about 17.1 s.
    Buffer b(bar * 8);
    const int k0 = transpose;
    // Bass notes, one per bar of the four-bar pattern, in the same order as the chords below.
    const int roots[] = {C4 - 12 + k0, A4 - 24 + k0, F4 - 12 + k0, G4 - 12 + k0};
    const std::vector<int> chords[] = {{C5 + k0, E5 + k0, G5 + k0},
                                       {A4 + k0, C5 + k0, E5 + k0},
                                       {F4 + k0, A4 + k0, C5 + k0},
                                       {G4 + k0, B4 + k0, D5 + k0}};
    // One entry per beat, 16 beats or four bars in each phrase; -1 is a rest.
    const int melody[2][16] = {{E5, G5, A5, G5, E5, D5, C5, D5, E5, E5, C5, A4, C5, D5, E5, -1},
                               {G5, A5, G5, E5, D5, E5, G5, A5, G5, E5, D5, C5, D5, C5, C5, -1}};
    for (int barNo = 0; barNo < 8; ++barNo) {
        int k = barNo % 4;
        float t0 = bar * barNo;
        // Bass on the first and third beat. Each note lasts 1.6 beats, so it fades just before the
        // next.
        for (int bt : {0, 2}) {
            Tone bass = T(Wave::Triangle, NoteHz(roots[k]), NoteHz(roots[k]), beat * 1.6f, 0.5f, beat * 1.2f, 0.01f);
            bass.lowPassHz = 900;
            b.Add(bass, t0 + bt * beat, true);
        }
        for (int off = 0; off < 4; ++off)
            for (int n : chords[k]) {
                // The chord is plucked on the half beats, between the bass notes and the melody.
                Tone pluck = T(Wave::Triangle, NoteHz(n), NoteHz(n), beat * 0.4f, 0.07f, beat * 0.25f, 0.005f);
                pluck.lowPassHz = 3000;
                b.Add(pluck, t0 + (off + 0.5f) * beat, true);
            }
        for (int e = 0; e < 8; ++e) {
            // Eighth notes, with those off the beat louder than those on it.
            Tone hat = T(Wave::Noise, 1, 1, 0.02f, e % 2 ? 0.05f : 0.03f, 0.012f, 0.001f);
            b.Add(hat, t0 + e * beat / 2, true);
        }
    }
    for (int phrase = 0; phrase < 2; ++phrase)
        for (int i = 0; i < 16; ++i) {
            int n = melody[phrase][i];
            // Rests must be caught before transposing: with k0 = 3 a rest of -1 would become 2 and
            // be played as a very low note.
            if (n < 0) continue;
            n += k0;
            float at = bar * 4 * phrase + i * beat;
            // Triangle and square leads carry more overtones than a sine, so they get half the
            // volume and a low-pass to sit at a similar place in the mix.
            Tone lead = T(leadWave, NoteHz(n), NoteHz(n), beat * 0.8f, leadWave == Wave::Sine ? 0.28f : 0.14f,
                          beat * 0.9f, 0.01f);
            if (leadWave != Wave::Sine) lead.lowPassHz = 2800;
            lead.vibratoHz = 5.5f;
            lead.vibratoDepth = 0.12f;
            b.Add(lead, at, true);
            // A quiet, shorter copy one octave up brightens the start of each melody note.
            Tone shine = T(Wave::Triangle, NoteHz(n + 12), NoteHz(n + 12), beat * 0.3f, 0.05f, beat * 0.3f, 0.01f);
            b.Add(shine, at, true);
        }
    b.Normalize(0.6f);
    return b;
}

// Pitch, ring and softness of what is hit or broken.
struct Material {
    float hz = 260;        // body of the knock
    float noiseHz = 2200;  // brightness of the crack
    float ring = 0;        // metal and glass ring on
    float soft = 0;        // hay and sticky things thud more than they click
};

// The first word that names a material decides, so word order in the clip name matters when there
// are two. A name without one gets the defaults of Material.
Material MaterialOf(const std::vector<std::string>& words) {
    for (const std::string& w : words) {
        if (w == "wood" || w == "basket") return {w == "wood" ? 240.0f : 330.0f, 2600, 0, 0.2f};
        if (w == "stone") return {150, 1800, 0, 0};
        if (w == "metal") return {420, 5000, 0.6f, 0};
        if (w == "ice" || w == "glass") return {900, 7000, 0.4f, 0};
        if (w == "hay") return {180, 900, 0, 0.8f};
        if (w == "sticky") return {120, 700, 0, 1};
    }
    return {};
}

// A falling sine is the body and filtered noise the click. `ring` lengthens the buffer and adds a
// bell, while `soft` makes the noise longer and quieter: at 1 it lasts 0.1 s at volume 0.3 instead
// of 0.04 s at 0.6.
Buffer Hit(const Material& m) {
    Buffer b(0.35f + m.ring * 0.4f);
    b.Add(T(Wave::Sine, m.hz * 1.6f, m.hz, 0.09f, 0.9f, 0.05f, 0.001f), 0);
    Tone n = T(Wave::Noise, 1, 1, 0.04f + m.soft * 0.06f, 0.6f - m.soft * 0.3f, 0.02f + m.soft * 0.04f, 0.001f);
    n.lowPassHz = m.noiseHz;
    b.Add(n, 0);
    if (m.ring > 0) b.Bell(m.hz * 3.1f, 0.003f, 0.3f + m.ring * 0.3f, 0.25f * m.ring);
    b.Normalize(0.8f);
    return b;
}

// Like Hit, but the body drops to half its pitch and a longer burst is followed by small pieces.
// The seed only moves the pieces in time, so clips of one material share their character.
Buffer Break(const Material& m, std::uint32_t seed) {
    Buffer b(0.7f + m.ring * 0.3f);
    b.Add(T(Wave::Sine, m.hz * 1.4f, m.hz * 0.5f, 0.18f, 0.8f, 0.1f, 0.001f), 0);
    Tone burst = T(Wave::Noise, 1, 1, 0.2f, 0.7f, 0.08f, 0.001f);
    burst.lowPassHz = m.noiseHz;
    b.Add(burst, 0);
    // Pieces falling after the break.
    for (int i = 0; i < 5; ++i) {
        // Each piece takes other bits of the seed for a shift of 0 to 0.04 s. Seed 13 puts the
        // first at 0.08 + 0.03 = 0.11 s and the second at 0.15 + 0.01 = 0.16 s. The shift is
        // smaller than the 0.07 s spacing, so the pieces keep their order.
        float at = 0.08f + 0.07f * i + static_cast<float>((seed >> (i * 3)) % 5) * 0.01f;
        // Later pieces are quieter: volume 0.35 for the first, about 0.13 for the fifth.
        Tone bit = T(Wave::Noise, 1, 1, 0.02f, 0.35f / (1 + i * 0.4f), 0.01f, 0.001f);
        bit.lowPassHz = m.noiseHz * 1.5f;
        b.Add(bit, at);
        if (m.ring > 0) b.Bell(m.hz * (3.5f + i * 0.7f), at, 0.25f, 0.08f * m.ring);
    }
    b.FadeOut(0.1f);
    b.Normalize(0.85f);
    return b;
}

Buffer Pop(bool springy, std::uint32_t seed) {
    // Between 500 and 799 Hz; a seed of 650 gives 550 Hz, which rises to 990 when springy and to
    // 1430 otherwise.
    float hz = 500 + static_cast<float>(seed % 300);
    Buffer b(springy ? 0.6f : 0.2f);
    Tone t =
        T(Wave::Sine, hz, hz * (springy ? 1.8f : 2.6f), springy ? 0.4f : 0.06f, 0.8f, springy ? 0.25f : 0.04f, 0.001f);
    if (springy) {
        // A fast vibrato of one and a half semitones makes the long form wobble like a spring.
        t.vibratoHz = 14;
        t.vibratoDepth = 1.5f;
    }
    b.Add(t, 0);
    Tone n = T(Wave::Noise, 1, 1, 0.01f, 0.4f, 0.005f, 0.0005f);
    n.lowPassHz = 6000;
    b.Add(n, 0);
    b.Normalize(0.75f);
    return b;
}

Buffer Snap() {
    Buffer b(0.45f);
    Tone crack = T(Wave::Noise, 1, 1, 0.015f, 0.9f, 0.008f, 0.0005f);
    b.Add(crack, 0);
    Tone twang = T(Wave::Saw, 220, 90, 0.3f, 0.35f, 0.15f, 0.001f);
    twang.lowPassHz = 1600;
    // At 30 Hz the vibrato is heard as a rattle rather than as a change of note.
    twang.vibratoHz = 30;
    twang.vibratoDepth = 0.5f;
    b.Add(twang, 0.01f);
    b.Normalize(0.8f);
    return b;
}

Buffer Blast(bool grinding) {
    Buffer b(grinding ? 0.9f : 1.2f);
    Tone boom = T(Wave::Sine, grinding ? 90.0f : 120.0f, 35, 0.6f, 1, 0.35f, 0.002f);
    b.Add(boom, 0);
    // The grinding form holds its rumble at full level, while the blast lets it die away.
    Tone rumble = T(Wave::Noise, 1, 1, grinding ? 0.7f : 0.5f, 0.9f, grinding ? 0 : 0.25f, 0.003f);
    rumble.lowPassHz = grinding ? 600.0f : 1400.0f;
    b.Add(rumble, 0);
    if (grinding) {
        b.Add(T(Wave::Square, 70, 60, 0.7f, 0.25f, 0, 0.01f), 0);
        // Comes after all layers so that the boom, rumble and square pulse together.
        b.Tremolo(18, 0.7f);
    }
    b.FadeOut(0.3f);
    b.Normalize(0.9f);
    return b;
}

Buffer Launch() {
    Buffer b(0.9f);
    Buffer whoosh(0.8f);
    Tone n = T(Wave::Noise, 1, 1, 0.7f, 0.7f, 0, 0.2f);
    n.release = 0.1f;
    whoosh.Add(n, 0);
    // Filtered apart from `b`, as in SuperRemove, so the rising triangle keeps its brightness.
    whoosh.LowPass(2500);
    b.Mix(whoosh, 0);
    b.Add(T(Wave::Triangle, 200, 1200, 0.6f, 0.35f, 0, 0.05f), 0);
    b.FadeOut(0.2f);
    b.Normalize(0.8f);
    return b;
}

Buffer CoinBurst() {
    Buffer b(0.9f);
    for (int i = 0; i < 5; ++i) {
        Buffer c = Coin();
        // Each coin starts 0.08 s after the one before; the last starts at 0.32 s and ends at 0.77
        // s, inside the buffer. The gain sets no final level, as Normalize follows.
        b.Mix(c, 0.08f * i, 0.6f);
    }
    b.Normalize(0.75f);
    return b;
}

Buffer Freeze() {
    Buffer b(1.0f);
    // High bells cycle through MIDI 100, 105 and 110, close enough together to blur into a
    // shimmer.
    for (int i = 0; i < 6; ++i) b.Bell(NoteHz(E6 + 12 + (i % 3) * 5), 0.06f * i, 0.6f, 0.15f);
    Tone hiss = T(Wave::Noise, 1, 1, 0.5f, 0.15f, 0.3f, 0.05f);
    hiss.lowPassHz = 9000;
    b.Add(hiss, 0);
    b.Echo(0.07f, 0.35f, 0.4f);
    b.FadeOut(0.2f);
    b.Normalize(0.7f);
    return b;
}

Buffer Sweep(std::uint32_t seed) {
    Buffer b(0.9f);
    // The seed moves the whole run up by 0 to 4 semitones; the major chord over two octaves keeps
    // its shape.
    int base = C5 + static_cast<int>(seed % 5);
    Arpeggio(b, {base, base + 4, base + 7, base + 12, base + 16, base + 19}, 0, 0.05f, 0.3f, 0.35f, Wave::Triangle);
    b.Add(T(Wave::Sine, 600, 2400, 0.5f, 0.2f, 0.3f, 0.02f), 0);
    b.Echo(0.08f, 0.3f, 0.3f);
    b.FadeOut(0.15f);
    b.Normalize(0.75f);
    return b;
}

// `what` is the last word of the clip name: "fruit" is a wet squish, "floor" a metallic knock, and
// anything else the swish.
Buffer Knife(const std::string& what) {
    if (what == "fruit") {
        Buffer b(0.35f);
        Tone squish = T(Wave::Noise, 1, 1, 0.12f, 0.8f, 0.06f, 0.002f);
        squish.lowPassHz = 1200;
        b.Add(squish, 0);
        b.Add(T(Wave::Sine, 300, 160, 0.1f, 0.5f, 0.06f, 0.002f), 0.005f);
        b.Normalize(0.8f);
        return b;
    }
    if (what == "floor") return Hit(Material{420, 5000, 0.3f, 0});
    Buffer b(0.3f);  // the swish of a knife coming down
    Buffer swish(0.25f);
    // Two thirds of the tone is attack, so the swish grows until just before it ends.
    Tone n = T(Wave::Noise, 1, 1, 0.18f, 0.8f, 0, 0.12f);
    n.release = 0.05f;
    swish.Add(n, 0);
    swish.LowPass(4000);
    b.Mix(swish, 0);
    b.Normalize(0.7f);
    return b;
}

Buffer Blip(std::uint32_t seed) {
    Buffer b(0.15f);
    float hz = 700 + static_cast<float>(seed % 700);
    b.Add(T(Wave::Triangle, hz, hz * 1.2f, 0.06f, 0.6f, 0.04f, 0.002f), 0);
    b.Normalize(0.6f);
    return b;
}

// Splits at underscores, dashes and spaces and passes each letter through Ascii::Lower, since the
// words are compared with lower-case ones. "sfx__Wood_hit" gives sfx, wood, hit.
std::vector<std::string> Words(const std::string& name) {
    // Starting with one empty word keeps back() valid from the first character on.
    std::vector<std::string> out(1);
    for (char c : name) {
        if (c == '_' || c == '-' || c == ' ') {
            // A new word opens only after a non-empty one, so leading and doubled separators leave
            // no empty words.
            if (!out.back().empty()) out.emplace_back();
        } else {
            out.back() += eng::Ascii::Lower(c);
        }
    }
    // Drops the empty word left by a trailing separator or an empty name; the result can therefore
    // be an empty list.
    if (out.back().empty()) out.pop_back();
    return out;
}

// A sound for a clip name by the words in it: "bgm_ocean_friends" is music, "sfx_wood_hit" a knock on
// wood, "sfx_balloon_pop" a pop, and so on; anything else a short blip.
Buffer ByFamily(const std::string& name) {
    std::vector<std::string> w = Words(name);
    // Compares whole words, so "hits" does not count as "hit". The tests below run in order and
    // the first match wins, so moving one changes the sound of names that hold several of the
    // words.
    auto has = [&](const char* word) { return std::find(w.begin(), w.end(), word) != w.end(); };
    std::uint32_t seed = eng::Fnv1a::Hash32(name);  // two clips of one family do not sound alike
    if (!w.empty() && w.front() == "bgm") {
        static constexpr Wave kLeads[] = {Wave::Sine, Wave::Triangle, Wave::Square};
        // Key moves by -3 to 3 semitones and tempo lies from 100 to 129 bpm. A seed of 100 gives
        // -1, 110 bpm and, from 100 >> 4 = 6, the sine lead.
        return Music(static_cast<int>(seed % 7) - 3, 100 + static_cast<float>(seed % 30), kLeads[(seed >> 4) % 3]);
    }
    // Tested before "hit" so that a knife clip with both words still goes to Knife, which chooses
    // by the last word.
    if (has("knife")) return Knife(w.back());
    if (has("hit")) return Hit(MaterialOf(w));
    if (has("break") || has("crack")) return Break(MaterialOf(w), seed);
    if (has("snap")) return Snap();
    if (has("boing")) return Pop(true, seed);
    if (has("pop")) return Pop(false, seed);
    if (has("crusher")) return Blast(true);
    if (has("blast") || has("bomb")) return Blast(false);
    if (has("launch")) return Launch();
    if (has("coin") || has("gold") || has("buy")) return has("burst") ? CoinBurst() : Coin();
    // Must stay ahead of "merge", or a name with both words would get the ordinary merge sound.
    if (has("biggest")) return Biggest();
    if (has("merge")) return Merge();
    if (has("freeze")) return Freeze();
    if (has("sweep") || has("beam")) return Sweep(seed);
    if (has("ready") || has("done"))
        return Chime({C6 + static_cast<int>(seed % 5), E6 + static_cast<int>(seed % 5)}, 0.6f, 0.08f);
    return Blip(seed);
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesizes the game's sounds as WAV files"};
    std::string out, tables;
    app.add_option("--out", out, "folder to write the WAV files into")->required();
    app.add_option("--tables", tables,
                   "the configuration tables (Config/output_json): a clip is made for every sound they name");
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    // With an error code this does not throw; a folder that could not be made shows up as failed
    // writes below.
    std::filesystem::create_directories(out, ec);
    // Holds makers rather than finished buffers, so a sound is rendered only when needed and the
    // table pass can render the same one again under another name.
    const std::vector<std::pair<const char*, std::function<Buffer()>>> clips = {
        {"Drop", Drop},
        {"DropPM", DropPM},
        {"Merge", Merge},
        {"biggest_pm", Biggest},
        {"NorGameFinish", GameFinish},
        {"UseHammer", Hammer},
        {"UseSuperRemove", SuperRemove},
        {"UseShake", Shake},
        {"AllPurposePMMerge1",
         [] {
             return Chime({E6, G6 - 3, G6 + 2}, 0.9f, 0.08f);
         }},
        {"AllPurposePMMerge2",
         [] {
             // C6 followed by C, E and G an octave higher: MIDI 84, 96, 100, 103.
             return Chime({G6 - 7, C6 + 12, E6 + 12, G6 + 12}, 1.1f, 0.07f);
         }},
        {"AllPurposePMWait", WaitLoop},
        {"GetDaily", Reward},
        {"GetGold", Coin},
        {"GetStar", StarSound},
        {"AllBuildFinishAward1", [] { return Fanfare(false); }},
        {"AllBuildFinishAward2", [] { return Fanfare(true); }},
        {"Click", Click},
        {"BGM_Main", [] { return Music(); }},
        // Further clips other screens name.
        {"PVPStart", [] { return Fanfare(true); }},
        {"PVPWin", Reward},
        {"PVPFail", GameFinish},
        {"TimeClick", Tick},
        {"Ding", [] { return Chime({C6 + 12}, 0.6f, 0); }},
        {"ShopBuySucc", Coin},
        {"BuildTask",
         [] {
             return Chime({C6, E6}, 0.6f, 0.09f);
         }},
        {"UnlockNewBuildSence", [] { return Fanfare(false); }},
        // The bounce box sounds at every touch (a level prop, named in code rather than a table).
        {"pmTouchBounceWoodenBox", [] { return ByFamily("sfx_boing"); }},
    };
    // A failure clears this but does not stop the run, so the remaining clips are still made and
    // the exit code reports it at the end.
    bool ok = true;
    std::set<std::string> written;
    auto write = [&](const std::string& name, const Buffer& sound) {
        std::string path = out + "/" + name + ".wav";
        if (!sound.WriteWav(path)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            ok = false;
        }
        // Recorded even when the write failed, so the table pass does not try the same name again.
        written.insert(name);
    };
    // The game's own clips go first; their names are then in `written`, and a table that names one
    // of them cannot replace it with a guessed sound.
    for (auto& [name, make] : clips) write(name, make());

    if (!tables.empty()) {
        std::string error;
        auto refs = TableSounds::Read(tables, &error);
        if (!error.empty()) {
            // The error is reported, but whatever references were returned are still worked
            // through.
            std::fprintf(stderr, "soundgen: %s in %s\n", error.c_str(), tables.c_str());
            ok = false;
        }
        // A general sound row names the clip of an event ("merge": "sfx_merge"); where the event has a sound
        // of its own above, the clip is that sound.
        auto own = [&](const std::string& key) -> const std::function<Buffer()>* {
            static const std::vector<std::pair<std::string, std::string>> kAliases = {{"bgm_game", "bgm_main"},
                                                                                      {"btnclick", "click"}};
            std::string k = eng::Ascii::Lower(key);
            // The alias is applied before the search: "bgm_game" becomes "bgm_main", which matches
            // BGM_Main because both sides are compared in lower case.
            for (auto& [from, to] : kAliases)
                if (k == from) k = to;
            for (auto& [name, make] : clips)
                if (eng::Ascii::Lower(name) == k) return &make;
            return nullptr;
        };
        for (const TableSounds::Ref& ref : refs) {
            // Several rows may name the same clip; it is made once, for the first of them.
            if (written.count(ref.clip)) continue;
            // Only in the general sound table does the field name stand for an event. For rows of
            // other tables the clip name alone decides.
            const std::function<Buffer()>* make = ref.file == "lb_generalsoundconfig" ? own(ref.field) : nullptr;
            // The lookup goes by the field, but the file is named after the clip, so the game
            // finds it under the name the table gives.
            write(ref.clip, make ? (*make)() : ByFamily(ref.clip));
        }
    }
    return ok ? 0 : 1;
}
