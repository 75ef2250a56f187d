#pragma once

#include <GL/gl.h>

#include <string>

// The program's own pictures into textures: the background and the fourteen
// fish skins, each unpacked into `directory`, loaded, and its files removed
// at once. Where `directory` is empty or takes no files, they are unpacked
// in memory instead. Needs a current GL context.
void loadBuiltInPictures(const std::string& directory, GLuint& background, GLuint (&species)[14]);

// The rising bubbles' sprite, the same way, keyed: black is transparent.
void loadBubbleSprite(const std::string& directory, GLuint& sprite);
