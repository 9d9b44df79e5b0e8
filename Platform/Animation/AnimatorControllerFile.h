#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Animation/AnimatorController.h"

// Animator controllers as content files:
//
// {"parameters": [{"name": "Run", "type": "trigger"}, {"name": "IsGrounded", "type": "bool", "default": true},
//                 {"name": "Speed", "type": "float", "default": 0}],
//  "states": [{"name": "Run", "length": 0.7, "loop": true, "speed": 1,
//              "events": [{"time": 0.25, "operation": "PlayFootstepSFX"}, {"time": 0.5, "operation": "Step", "int": 2}],
//              "exitHooks": ["OnRollStateExit"],
//              "tracks": {"alpha": [[0, 0], [1, 1]]}}],
//  "defaultState": "Run",                        (else the first state)
//  "transitions": [{"from": "Run", "to": "Jump", "conditions": [{"if": "Jump"}, {"ifNot": "IsRolling"},
//                   {"greater": "Speed", "than": 0.5}, {"less": "Speed", "than": 2}],
//                   "exitTime": 0.9, "duration": 0.1},
//                  {"to": "Dead", "conditions": [{"if": "Die"}]}]}   (no "from": from any state)
//
// Every problem lands in the controller's Errors() with where it was found; the faulty entry is left out.
std::shared_ptr<AnimatorController> AnimatorControllerFromJson(const nlohmann::json& data);

// nullptr, with the reason in `error`, when the file cannot be read or is not JSON.
std::shared_ptr<AnimatorController> LoadAnimatorController(const std::filesystem::path& path, std::string& error);
