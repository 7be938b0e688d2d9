// Synthesizes the game's sound effects and its music loop as WAV files.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

using namespace synth;

namespace {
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
    Tone n = T(Wave::Noise, 1, 1, 0.03f, 0.25f, 0.01f, 0.001f);
    n.lowPassHz = 1800;
    b.Add(n, 0);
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
    for (int n : {C5, E5, G5}) b.Add(T(Wave::Saw, NoteHz(n), NoteHz(n), 0.7f, 0.12f, 0.5f, 0.02f), 0.36f);
    for (int i = 0; i < 6; ++i) b.Bell(NoteHz(C6 + (i % 3) * 4 + 12), 0.4f + i * 0.08f, 0.5f, 0.12f);
    b.LowPass(7000);
    b.Echo(0.11f, 0.3f, 0.4f);
    b.FadeOut(0.2f);
    b.Normalize(0.8f);
    return b;
}

Buffer GameFinish() {
    Buffer b(1.8f);
    Arpeggio(b, {G4, E4, C4}, 0, 0.22f, 0.3f, 0.5f, Wave::Square);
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
    b.Add(T(Wave::Sine, 1250, 1250, 0.35f, 0.2f, 0.12f, 0.001f), 0.005f);
    b.Add(T(Wave::Sine, 2780, 2780, 0.3f, 0.12f, 0.08f, 0.001f), 0.005f);
    b.Normalize(0.85f);
    return b;
}

Buffer SuperRemove() {
    Buffer b(1.1f);
    Buffer whoosh(0.7f);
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
    b.LowPass(220);
    b.Tremolo(13, 0.8f);
    b.Add(T(Wave::Sine, 70, 55, 0.8f, 0.4f, 0.5f, 0.02f), 0);
    b.FadeOut(0.2f);
    b.Normalize(0.85f);
    return b;
}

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
    for (int hz : {660, 830, 990}) {
        Tone t = T(Wave::Sine, static_cast<float>(hz), static_cast<float>(hz), 2.0f, 0.2f, 0, 0);
        t.release = 0;
        b.Add(t, 0, true);
    }
    b.Tremolo(4, 0.6f);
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
    n.release = 0.004f;
    b.Add(n, 0);
    b.Normalize(0.6f);
    return b;
}

Buffer Tick() {
    Buffer b(0.08f);
    b.Add(T(Wave::Square, 2400, 2400, 0.015f, 0.4f, 0.01f, 0.0005f), 0);
    b.LowPass(5000);
    b.Normalize(0.5f);
    return b;
}

Buffer Music() {
    // Eight bars at 112 beats a minute, C - Am - F - G twice; tails wrap round so the loop has no seam.
    const float beat = 60.0f / 112, bar = beat * 4;
    Buffer b(bar * 8);
    const int roots[] = {C4 - 12, A4 - 24, F4 - 12, G4 - 12};
    const std::vector<int> chords[] = {{C5, E5, G5}, {A4, C5, E5}, {F4, A4, C5}, {G4, B4, D5}};
    const int melody[2][16] = {{E5, G5, A5, G5, E5, D5, C5, D5, E5, E5, C5, A4, C5, D5, E5, -1},
                               {G5, A5, G5, E5, D5, E5, G5, A5, G5, E5, D5, C5, D5, C5, C5, -1}};
    for (int barNo = 0; barNo < 8; ++barNo) {
        int k = barNo % 4;
        float t0 = bar * barNo;
        for (int bt : {0, 2}) {
            Tone bass = T(Wave::Triangle, NoteHz(roots[k]), NoteHz(roots[k]), beat * 1.6f, 0.5f, beat * 1.2f, 0.01f);
            bass.lowPassHz = 900;
            b.Add(bass, t0 + bt * beat, true);
        }
        for (int off = 0; off < 4; ++off)
            for (int n : chords[k]) {
                Tone pluck = T(Wave::Triangle, NoteHz(n), NoteHz(n), beat * 0.4f, 0.07f, beat * 0.25f, 0.005f);
                pluck.lowPassHz = 3000;
                b.Add(pluck, t0 + (off + 0.5f) * beat, true);
            }
        for (int e = 0; e < 8; ++e) {
            Tone hat = T(Wave::Noise, 1, 1, 0.02f, e % 2 ? 0.05f : 0.03f, 0.012f, 0.001f);
            b.Add(hat, t0 + e * beat / 2, true);
        }
    }
    Buffer hats(0);
    for (int phrase = 0; phrase < 2; ++phrase)
        for (int i = 0; i < 16; ++i) {
            int n = melody[phrase][i];
            if (n < 0) continue;
            float at = bar * 4 * phrase + i * beat;
            Tone lead = T(Wave::Sine, NoteHz(n), NoteHz(n), beat * 0.8f, 0.28f, beat * 0.9f, 0.01f);
            lead.vibratoHz = 5.5f;
            lead.vibratoDepth = 0.12f;
            b.Add(lead, at, true);
            Tone shine = T(Wave::Triangle, NoteHz(n + 12), NoteHz(n + 12), beat * 0.3f, 0.05f, beat * 0.3f, 0.01f);
            b.Add(shine, at, true);
        }
    b.Normalize(0.6f);
    return b;
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Synthesizes the game's sounds as WAV files"};
    std::string out;
    app.add_option("--out", out, "folder to write the WAV files into")->required();
    CLI11_PARSE(app, argc, argv);

    std::error_code ec;
    std::filesystem::create_directories(out, ec);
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
             return Chime({G6 - 7, C6 + 12, E6 + 12, G6 + 12}, 1.1f, 0.07f);
         }},
        {"AllPurposePMWait", WaitLoop},
        {"GetDaily", Reward},
        {"GetGold", Coin},
        {"GetStar", StarSound},
        {"AllBuildFinishAward1", [] { return Fanfare(false); }},
        {"AllBuildFinishAward2", [] { return Fanfare(true); }},
        {"Click", Click},
        {"BGM_Main", Music},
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
    };
    bool ok = true;
    for (auto& [name, make] : clips) {
        std::string path = out + "/" + name + ".wav";
        if (!make().WriteWav(path)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
