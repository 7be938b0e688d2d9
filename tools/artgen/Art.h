#pragma once
#include <string>

#include "Raster.h"

// The game's generated pictures, drawn at the 1080x1920 reference size.
namespace art {

constexpr int kPieceLevels = 11;
int PieceDiameter(int level);  // pixels, growing with the level
RGBA PieceColor(int level);

enum class Face { Stay, Collision };
Image PieceBody(int level);
Image PieceFace(int level, Face face);  // same size as the body, transparent around the face
Image PiecePreview(int level);          // body and resting face together
// The drawing steps behind them, at any place and radius (pack pictures reuse them).
void GlossyBall(Image& img, V2 c, float r, RGBA base, bool rainbow);
void DrawFace(Image& img, V2 c, float r, Face face);
void SparkleAt(Image& img, V2 c, float r, RGBA color);

Image Container();  // the box the pieces fall into
Image Cloud();
Image Button(RGBA color, bool pressed);
Image RoundButton(RGBA color, bool pressed);
Image CloseButton(bool pressed);
Image Panel();
Image PanelInner();
Image Ribbon(RGBA color);

// Items (full colour).
Image Coin(int size);
Image Star(int size);
Image Heart(int size, bool infinite);
Image Hammer(int size);
Image Shake(int size);
Image SuperRemove(int size);
Image AllPurpose(int size);

// White glyphs with a soft shadow, for putting on buttons.
enum class Glyph {
    Settings,
    Pause,
    Home,
    Restart,
    Close,
    SoundOn,
    SoundOff,
    Back,
    Play,
    Video,
    Trophy,
    Calendar,
    Crown,
    Shop,
    Build,
    Gallery,
    Duel,
    Flag,
    Vibrate,
    Lock,
    Check,
    Hand,
    Map
};
Image Icon(Glyph glyph, int size);

// Plain helpers.
Image WhiteSquare(int size);
Image WhiteRounded(int size, float radius);
Image WhiteCircle(int size);
Image Glow(int size);
Image RingImage(int size, float width);
Image SoftShadow(int w, int h);
Image Sparkle(int size);
Image DashVertical(int w, int h, RGBA color);
Image DashHorizontal(int w, int h, RGBA color);
Image ArrowDown(int size);
// A bold outlined digit 0-9 for the duel's combo number.
Image ComboDigit(int digit);

Image Backdrop(int w, int h);

// Avatar parts: animal pictures, portrait frames (transparent inside) and portrait backgrounds.
enum class Animal { Cat, Dog, Panda, Fox, Bunny, Owl };
Image AnimalAvatar(Animal animal, int size);
enum class FrameLook { Basic, Leaf, Gold, Crown };
Image AvatarFrame(FrameLook look, int size);
enum class BackLook { BlueSky, Pink, StarryNight, Sunset };
Image AvatarBack(BackLook look, int size);

}  // namespace art
