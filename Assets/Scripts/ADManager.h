#pragma once
// TODO(services): stand-in for the ads bridge until the services issue lands; the services helper
// replaces this file (and ADManager.cpp) with the real bridge. It keeps the interface the run calls
// and routes a completed rewarded video exactly as the bridge does, without any ad service.
#include <string>

#include "Platform/Core/Core.h"

class ADManager : public Component {
public:
    static inline StaticField<Ref<ADManager>> Instance;

    bool isReviveGift = false;

    void Awake() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void ShowRewarded();
    void CompleteMethod(bool completed, const std::string& advertiser);

    const OperationTable* GetOperations() const override;
};
