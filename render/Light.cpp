/*
 * Keeps the light in the renderer's list from enable until disable.
 */
#include "render/Light.h"

#include "render/RenderRegistry.h"

void Light::OnEnable() { RenderRegistry::Add(RenderRegistry::lights, this); }
void Light::OnDisable() { RenderRegistry::Remove(RenderRegistry::lights, this); }
