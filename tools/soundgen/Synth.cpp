/*
 * Renders tones into mono float buffers sample by sample and writes them out as 16-bit PCM WAV.
 * Add is the core: it runs an oscillator through a pitch glide, vibrato, an envelope and a
 * one-pole low-pass, then sums the result into the buffer, and Bell is built on it. The other
 * effects rework whatever the buffer holds when they are called, so their order relative to Add
 * matters. Sums may go beyond 1 until Normalize scales them; WriteWav clips what is still outside
 * that range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace synth {
namespace {
constexpr float kTau = 6.28318530718f;

// One state serves all noise, so the samples a tone gets depend on how much noise was drawn before
// it. The fixed start makes the same sequence of calls repeat exactly.
std::uint32_t gNoise = 22222u;
float Noise() {
    gNoise = gNoise * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23 give 0 to just under 2, shifted to the range from -1 up to
    // but not including 1.
    return static_cast<float>(gNoise >> 8) / 8388608.0f - 1.0f;
}

float Osc(Wave w, float phase) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Triangle:
            return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::Square:
            return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Noise:
            return Noise();
    }
    return 0;
}

// Low byte first, as WAV requires, whatever the byte order of the host.
void Put16(std::ofstream& o, std::uint16_t v) { o.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& o, std::uint32_t v) {
    Put16(o, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(o, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

void Buffer::Add(const Tone& t, float at, bool wrap) {
    std::size_t start = static_cast<std::size_t>(at * kRate);
    std::size_t n = static_cast<std::size_t>((t.seconds + t.release) * kRate);
    double phase = 0;
    float lp = 0;
    // Coefficient of the one-pole filter; 1 makes `lp` follow the input exactly, which means no
    // filtering.
    float lpK = t.lowPassHz > 0 ? 1 - std::exp(-kTau * t.lowPassHz / kRate) : 1;
    for (std::size_t i = 0; i < n; ++i) {
        float time = static_cast<float>(i) / kRate;
        float k = std::min(1.0f, time / std::max(t.seconds, 1e-4f));
        // The glide is even in pitch, not in hertz: 480 to 150 passes about 268 halfway. startHz
        // must not be zero, even for noise.
        float hz = t.startHz * std::pow(t.endHz / t.startHz, k);
        if (t.vibratoDepth > 0) hz *= std::pow(2.0f, t.vibratoDepth * std::sin(kTau * t.vibratoHz * time) / 12);
        // Phase is accumulated in cycles because the frequency changes per sample; time multiplied
        // by the current frequency would jump during a glide.
        phase += hz / kRate;
        float env = time < t.attack ? time / t.attack : 1.0f;
        if (t.decay > 0 && time >= t.attack) env *= std::exp(-(time - t.attack) / t.decay);
        if (time > t.seconds) env *= std::max(0.0f, 1 - (time - t.seconds) / std::max(t.release, 1e-4f));
        float v = Osc(t.wave, static_cast<float>(phase));
        lp += (v - lp) * lpK;
        std::size_t idx = start + i;
        if (idx >= s_.size()) {
            if (!wrap || s_.empty()) break;
            idx %= s_.size();
        }
        s_[idx] += lp * env * t.volume;
    }
}

void Buffer::Bell(float hz, float at, float seconds, float volume, bool wrap) {
    const float partials[][3] = {
        {1.0f, 1.0f, 1.0f}, {2.76f, 0.45f, 0.45f}, {5.4f, 0.25f, 0.25f}, {8.93f, 0.12f, 0.15f}};
    for (auto& p : partials) {
        Tone t;
        t.startHz = t.endHz = hz * p[0];
        t.seconds = seconds;
        t.attack = 0.002f;
        // Higher partials die sooner: with `seconds` 0.3 the first has a time constant of 0.105
        // and the second about 0.047.
        t.decay = seconds * 0.35f * p[2];
        t.release = 0.05f;
        t.volume = volume * p[1];
        Add(t, at, wrap);
    }
}

void Buffer::Mix(const Buffer& o, float at, float gain) {
    std::size_t start = static_cast<std::size_t>(at * kRate);
    for (std::size_t i = 0; i < o.s_.size() && start + i < s_.size(); ++i) s_[start + i] += o.s_[i] * gain;
}

void Buffer::LowPass(float hz) {
    float k = 1 - std::exp(-kTau * hz / kRate), y = 0;
    for (float& v : s_) v = y += (v - y) * k;
}

void Buffer::Echo(float delay, float feedback, float mix) {
    std::size_t d = static_cast<std::size_t>(delay * kRate);
    std::vector<float> wet(s_.size(), 0.0f);
    // Each repeat feeds the next, so the nth echo is scaled by feedback to the nth power. The dry
    // signal is left untouched until the second loop.
    for (std::size_t i = d; i < s_.size(); ++i) wet[i] = (s_[i - d] + wet[i - d]) * feedback;
    for (std::size_t i = 0; i < s_.size(); ++i) s_[i] += wet[i] * mix;
}

void Buffer::Tremolo(float hz, float depth) {
    for (std::size_t i = 0; i < s_.size(); ++i)
        s_[i] *= 1 - depth * 0.5f * (1 + std::sin(kTau * hz * static_cast<float>(i) / kRate));
}

void Buffer::FadeOut(float seconds) {
    std::size_t n = std::min(s_.size(), static_cast<std::size_t>(seconds * kRate));
    // Counts back from the end, so the last sample becomes exactly zero.
    for (std::size_t i = 0; i < n; ++i) s_[s_.size() - 1 - i] *= static_cast<float>(i) / n;
}

void Buffer::Normalize(float peak) {
    float m = 0;
    for (float v : s_) m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : s_) v *= peak / m;
}

bool Buffer::WriteWav(const std::string& path) const {
    std::ofstream o(path, std::ios::binary);
    if (!o) return false;
    std::uint32_t bytes = static_cast<std::uint32_t>(s_.size() * 2);
    o.write("RIFF", 4);
    // 36 is the header after this field: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
    // chunk's header.
    Put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, kRate);
    Put32(o, kRate * 2);
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, bytes);
    for (float v : s_) {
        auto q = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767));
        Put16(o, static_cast<std::uint16_t>(q));
    }
    return static_cast<bool>(o);
}

}  // namespace synth
