#pragma once
// Fills the level manager's lookup lists: pictures of the skills and outfits, skin textures and
// colours, hair colours and the customers' looks. There are no image files: every picture is drawn
// by TextureFactory, one per enumeration value (MAX excluded), in colours that tell the values apart
// on screen.
#include "platform/math/Color.h"

class LevelManager;

class LevelLookupsBuilder {
public:
    // By SkinTone: Light, Mid, Dark, Default.
    // The doll's own tones (content/doll.json), so a door shows the skin it gives.
    static constexpr platform::Color SKIN_TONES[] = {{255 / 255.0f, 214 / 255.0f, 186 / 255.0f, 1},
                                                     {214 / 255.0f, 150 / 255.0f, 104 / 255.0f, 1},
                                                     {128 / 255.0f, 78 / 255.0f, 50 / 255.0f, 1},
                                                     {250 / 255.0f, 196 / 255.0f, 160 / 255.0f, 1}};
    // By HairColors: Brown, Pink, Yellow, Cyan, Orange, Black.
    static constexpr platform::Color HAIR_COLORS[] = {{0.42f, 0.24f, 0.12f, 1}, {0.98f, 0.45f, 0.70f, 1},
                                                      {0.98f, 0.85f, 0.30f, 1}, {0.25f, 0.85f, 0.92f, 1},
                                                      {0.98f, 0.55f, 0.18f, 1}, {0.10f, 0.09f, 0.11f, 1}};

    static void Fill(LevelManager& levelManager);
};
