#pragma once
#include "Platform/Core/Core.h"
#include "SavedState/SavedKeys.h"

class Text;

// A label that keeps showing how many of a stored count the player owns ("= 3"), as it changes.
class OwnedCountText : public Component {
public:
    const IntKey* key = &SavedKeys::Gems;
    Ref<Text> label;

    void Update() override;
};
