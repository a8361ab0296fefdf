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
    static constexpr platform::Color SKIN_TONES[] = {{1.00f, 0.86f, 0.76f, 1},
                                                     {0.86f, 0.63f, 0.46f, 1},
                                                     {0.45f, 0.29f, 0.20f, 1},
                                                     {0.96f, 0.80f, 0.72f, 1}};
    // By HairColors: Brown, Pink, Yellow, Cyan, Orange, Black.
    static constexpr platform::Color HAIR_COLORS[] = {{0.42f, 0.24f, 0.12f, 1}, {0.98f, 0.45f, 0.70f, 1},
                                                      {0.98f, 0.85f, 0.30f, 1}, {0.25f, 0.85f, 0.92f, 1},
                                                      {0.98f, 0.55f, 0.18f, 1}, {0.10f, 0.09f, 0.11f, 1}};

    static void Fill(LevelManager& levelManager);
};
