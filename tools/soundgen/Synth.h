#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A tiny synthesiser for short game sounds: mono float buffers at 44.1 kHz.
namespace synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

float NoteHz(int midi);  // 69 = A4 = 440 Hz

struct Tone {
    Wave wave = Wave::Sine;
    float startHz = 440, endHz = 440;  // exponential glide
    float seconds = 0.2f;
    float attack = 0.005f;
    float decay = 0;  // exponential fall time constant after the attack; 0 = hold
    float release = 0.02f;
    float volume = 0.5f;
    float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    float lowPassHz = 0;                    // 0 = none
};

class Buffer {
public:
    explicit Buffer(float seconds = 0) : s_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
    std::size_t Size() const { return s_.size(); }
    float Seconds() const { return static_cast<float>(s_.size()) / kRate; }

    // Adds a tone at `at` seconds. With `wrap`, what runs past the end comes in again at the start (loops).
    void Add(const Tone& tone, float at, bool wrap = false);
    // A bell: a few inharmonic partials fading at different speeds.
    void Bell(float hz, float at, float seconds, float volume, bool wrap = false);
    void Mix(const Buffer& other, float at, float gain = 1);
    void LowPass(float hz);
    void Echo(float delaySeconds, float feedback, float mix);
    void Tremolo(float hz, float depth);
    void FadeOut(float seconds);
    void Normalize(float peak);
    bool WriteWav(const std::string& path) const;

private:
    std::vector<float> s_;
};

}  // namespace synth
