#pragma once

class World;

// Scene 0, the loading screen: the loading bar with its percentage, the consent flow, and on the
// first launch the name popup ("NameInputField", "SetUserNameButton") with the language panel
// ("LanguageButton_<code>"). It moves on to the menu through the fader.
void BuildLoadingScene(World& world);
