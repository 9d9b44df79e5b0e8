/*
 * Writes curveStrength to a global shader property every Update, using the ID OnEnable looked up.
 */
#include "Assets/Scripts/WorldCurver.h"

#include "Platform/Render/ShaderGlobals.h"

void WorldCurver::OnEnable() { m_CurveStrengthID = ShaderGlobals::PropertyToID("_CurveStrength"); }

void WorldCurver::Update() { world().Server<ShaderGlobals>().SetGlobalFloat(m_CurveStrengthID, curveStrength); }
