#pragma once
#include <string_view>

class TemplateRegistry;

// Pickup templates. Each root is the pickup's centre, meant to sit about 1 unit above the track
// (the runner's chest); its trigger reaches about 0.7 around it.
inline constexpr std::string_view kRingTemplate = "Ring";
inline constexpr std::string_view kTutorialRingTemplate = "TutorialRing";
inline constexpr std::string_view kGemShardTemplate = "GemShard";
inline constexpr std::string_view kHeartTemplate = "HeartPickup";
inline constexpr std::string_view kMagnetTemplate = "MagnetPickup";
inline constexpr std::string_view kDoubleScoreTemplate = "DoubleScorePickup";
inline constexpr std::string_view kSkooterTemplate = "SkooterPickup";
// Their bursts.
inline constexpr std::string_view kRingBurst = "RingBurst";
inline constexpr std::string_view kGemBurst = "GemBurst";
inline constexpr std::string_view kHeartBurst = "HeartBurst";

void RegisterPickupPrefabs(TemplateRegistry& templates);
