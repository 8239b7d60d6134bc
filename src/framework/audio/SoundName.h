/*
 * Gives the clip names used in code one place to be spelled. AudioController::GetAudioClip
 * compares names character by character, including case, so each value must match its clip
 * exactly, while the constant's own name is free to differ.
 */
#pragma once
// The names of the game's sound clips. "bgm_" is a prefix (the map's music is "bgm_" + the map
// state's name); "Dog" and "Cat" are prefixes of the numbered barks and miaows ("Dog0", "Cat0").

namespace wf {

struct SoundName {
    // Not a full clip name: the prefix plus "House" gives "bgm_House", the same text as bgHouse
    // below.
    static constexpr const char* MenuBg = "bgm_";
    static constexpr const char* Rain = "Rain";
    static constexpr const char* bgRainPark = "Rain_park";
    static constexpr const char* bgHouse = "bgm_House";
    static constexpr const char* bgRainJungle = "Rain_Jungle";
    static constexpr const char* bgRainDarkAlley = "Rain_Dark_alley";
    static constexpr const char* IsWin = "Win";
    static constexpr const char* Lose = "Lose";
    static constexpr const char* Alkali = "Alkali_2";
    // For Bark and Miaow the number must be turned into text before it is appended; adding an
    // integer to the pointer skips characters instead, so Bark + 1 would read "og".
    static constexpr const char* Bark = "Dog";
    static constexpr const char* Miaow = "Cat";
    // The word order differs between these two values, "Hurt_dog" against "Cat_hurt", so one
    // cannot be derived from the other.
    static constexpr const char* Dog_hurt = "Hurt_dog";
    static constexpr const char* Cat_hurt = "Cat_hurt";
    static constexpr const char* Boss_dog = "Big_boss_Dog";
    static constexpr const char* Bonk = "Bonk";
    static constexpr const char* Cut = "Cut";
    static constexpr const char* Cut_metal = "Cut_metal_success";
    static constexpr const char* Combat_DogvsCat = "Combat_with_dog";
    static constexpr const char* Combat_BobvsDog = "Combat_Bob";
    static constexpr const char* Combat_BossvsCat = "Boss_dog_attack";
    // The value has the double n that the constant lacks.
    static constexpr const char* Stuned = "Stunned";
    static constexpr const char* Nhom_nhom = "Nhom_Nhom";
    static constexpr const char* Target = "Target";
    static constexpr const char* Chain = "Chain_1";
    static constexpr const char* BtnPress = "BtnPress";
    static constexpr const char* Broken_glass = "Broken_glass_1";
    static constexpr const char* MainMenu = "Main_Menu";
    static constexpr const char* Out_of_time = "alarm_out_of_time";
    static constexpr const char* tick_clock = "tick_clock";
    static constexpr const char* Bat_catch_Cat = "Bat_catch_Cat";
    static constexpr const char* Bat_catch_Dog = "Bat_catch_Dog";
    static constexpr const char* Parrot_coming = "Parrot_coming";
    static constexpr const char* Water_become_ice = "Water_become_ice";
    // These three are complete names, so nothing is appended to them.
    static constexpr const char* Fall_into_water_1 = "Fall_into_water_1";
    static constexpr const char* Fall_into_water_2 = "Fall_into_water_2";
    static constexpr const char* Fall_into_water_3 = "Fall_into_water_3";
    static constexpr const char* Wing_cat = "Wing_cat";
    static constexpr const char* Bullet_cat = "Bullet_cat";
    static constexpr const char* Solid_sneak_cat = "Solid_sneak_cat";
    static constexpr const char* Rocket_cat = "Rocket_cat";
    static constexpr const char* Bat_cat = "Bat_cat";
    static constexpr const char* Guitar_cat = "Guitar_cat";
    // "Dance_Cat", "Alien_Cat" and "Cry_Cat" have a capital C where their neighbours have a small
    // one; changing the case would make the lookup fail.
    static constexpr const char* Dance_cat = "Dance_Cat";
    static constexpr const char* Shark_cat = "Shark_cat";
    static constexpr const char* Alien_cat = "Alien_Cat";
    static constexpr const char* Crying_cat = "Cry_Cat";
    static constexpr const char* Lock_cage = "Lock_cage";
};

}  // namespace wf
