#pragma once

// The dead line's two states: the top below the warning height (a running blink fades out), or above it.
enum class Img_loseCtrState { Stay = 0, Tiping = 1 };
