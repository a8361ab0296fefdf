#pragma once
// The interface's icons, drawn by code into textures (there are no picture files): a coin, a gear,
// a speaker, a vibrating phone, a pointing hand, a cross, a play triangle and the speaker silenced. Each is drawn once per
// engine, at ICON_SIZE pixels with soft edges, and registered for interface images
// (UiTextureRegistry); Image::TextureId takes the number.
//
// The shapes are signed distances composed back to front, so every icon is sharp at any size up to
// ICON_SIZE and its edges blend into what lies below. Main loop only.
#include <memory>

namespace platform {
class Engine;
class Image;
class Texture;
}  // namespace platform

enum class InterfaceIcon { Coin, Gear, Sound, Vibration, Hand, Cross, Play, SoundOff, Count };

class InterfaceIcons {
public:
    static constexpr int ICON_SIZE = 128;

    // The icon's texture number for this engine (drawn on first use).
    static int TextureId(platform::Engine& engine, InterfaceIcon icon);
    // Puts the icon on an image: its texture, white so the icon keeps its own colours.
    static void Apply(platform::Image& image, InterfaceIcon icon);
    // A new texture with the icon drawn on it.
    static std::shared_ptr<platform::Texture> Draw(InterfaceIcon icon, int size = ICON_SIZE);
};
