/*
 * Gives the level manager its lists of textures and colours. Every list is replaced and not
 * extended, so a second call leaves no duplicates. An entry's position is its key, so the order
 * here must follow the enumeration it belongs to.
 */
#include "content/LevelLookupsBuilder.h"

#include "content/SkillIcons.h"
#include "levels/LevelManager.h"
#include "platform/render/TextureFactory.h"
#include "platform/util/EnumTraits.h"

using platform::Color;
using platform::TextureFactory;

void LevelLookupsBuilder::Fill(LevelManager& levelManager) {
    levelManager.SkillDoorTextures.clear();
    // Skill values run from 0 up to but not including MAX, so each picture's index equals its
    // skill's value.
    for (int skill = 0; skill < platform::ToInt(PlayerSkills::MAX); ++skill)
        levelManager.SkillDoorTextures.push_back(SkillIcons::Draw(static_cast<PlayerSkills>(skill)));

    levelManager.OutfitTexture = {
        TextureFactory::Stripes(Color{0.12f, 0.18f, 0.45f, 1}, Color{0.85f, 0.88f, 0.95f, 1}, 2),  // Police
        TextureFactory::Checker(Color{0.10f, 0.10f, 0.12f, 1}, Color::White(), 4),                 // Maid
    };

    levelManager.SkinToneColors.assign(std::begin(SKIN_TONES), std::end(SKIN_TONES));
    levelManager.SkinToneTextures.clear();
    // The seeds run from 21 to 24, a different one for each tone. The textures follow the order of
    // SkinToneColors, so one index fits both lists.
    std::uint64_t seed = 21;
    for (const Color& tone : SKIN_TONES)
        levelManager.SkinToneTextures.push_back(TextureFactory::Noise(tone, 0.04f, seed++));

    levelManager.HairColors.assign(std::begin(HAIR_COLORS), std::end(HAIR_COLORS));

    // By CustomerType: Man, Woman; in the hot tub the clothes turn to swimwear colours.
    levelManager.CustomerDefaultTextures = {
        TextureFactory::Stripes(Color{0.25f, 0.35f, 0.60f, 1}, Color{0.20f, 0.28f, 0.48f, 1}, 4),
        TextureFactory::Stripes(Color{0.85f, 0.30f, 0.45f, 1}, Color{0.72f, 0.22f, 0.38f, 1}, 4),
    };
    levelManager.CustomerHotTubTextures = {
        TextureFactory::Dots(Color{0.20f, 0.65f, 0.85f, 1}, Color::White(), 4, 0.2f),
        TextureFactory::Dots(Color{0.98f, 0.55f, 0.20f, 1}, Color::White(), 4, 0.2f),
    };
}
