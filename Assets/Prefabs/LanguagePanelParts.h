#pragma once
#include <string_view>

class Component;
class GameObject;

// The six language buttons "LanguageButton_<code>" of a language panel, two columns under its
// title. Each chooses its language through the localisation service and plays the click of
// `clickTarget`'s `clickOperation`. Returns the grid.
GameObject& AddLanguageButtons(GameObject& panel, Component& clickTarget, std::string_view clickOperation, float top);
