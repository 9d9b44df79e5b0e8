#pragma once
#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Render/DrawList.h"

// A draw list whose camera looks from eye along forward at a 1280 x 720 picture, as the galleries
// photograph their rows of meshes and figures.
inline DrawList GalleryDrawList(const Vector3& eye, const Vector3& forward) {
    DrawList list;
    list.hasCamera = true;
    list.camera.position = eye;
    list.camera.forward = glm::normalize(forward);
    list.camera.view = glm::lookAtLH(eye, eye + list.camera.forward, Vectors::up);
    list.camera.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 300.0f);
    return list;
}
