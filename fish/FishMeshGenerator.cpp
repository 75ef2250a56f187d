// Writes every species' constant model tables (FishMesh.h) as a C++ source
// file:
//
//   fish_mesh_generator OUTPUT.cpp

#include "fish/FishShape.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A float literal that reads back as the same float.
void writeFloat(std::FILE* out, float value) {
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "fish_mesh_generator: the shape gives a value that is not finite\n");
        std::exit(1);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    std::fprintf(out, "%s%sf", text, std::strpbrk(text, ".e") ? "" : ".0");
}

void writeRow(std::FILE* out, const float* values, int count) {
    std::fputs("{", out);
    for (int i = 0; i < count; ++i) {
        if (i) std::fputs(", ", out);
        writeFloat(out, values[i]);
    }
    std::fputs("}", out);
}

template <int R, int C, int N>
void writeTable(std::FILE* out, const float (&table)[R][C][N]) {
    std::fputs("    {", out);
    for (int r = 0; r < R; ++r) {
        std::fputs(r ? ",\n     {" : "{", out);
        for (int c = 0; c < C; ++c) {
            if (c) std::fputs(c % 3 ? ", " : ",\n      ", out);
            writeRow(out, table[r][c], N);
        }
        std::fputs("}", out);
    }
    std::fputs("}", out);
}

template <int R, int C>
void writePart(std::FILE* out, const char* name, const MeshPart<R, C>& part) {
    std::fprintf(out, "  // %s\n  {\n", name);
    writeTable(out, part.position);
    std::fputs(",\n", out);
    writeTable(out, part.normal);
    std::fputs(",\n", out);
    writeTable(out, part.texCoord);
    std::fputs("},\n", out);
}

void writeSpecies(std::FILE* out, const fish_shape::MeshTables& mesh, const char* name) {
    std::fprintf(out, " // %s\n {\n", name);
    writePart(out, "body", mesh.body);
    writePart(out, "lowerJaw", mesh.lowerJaw);
    writePart(out, "upperJaw", mesh.upperJaw);
    writePart(out, "dorsalFin", mesh.dorsalFin);
    writePart(out, "pectoralRoot", mesh.pectoralRoot);
    writePart(out, "pectoralEdge", mesh.pectoralEdge);
    writePart(out, "pelvicFin", mesh.pelvicFin);
    writePart(out, "analFin", mesh.analFin);
    writePart(out, "tailRoot", mesh.tailRoot);
    writePart(out, "tailEdge", mesh.tailEdge);
    writePart(out, "eye", mesh.eye);
    std::fputs(" },\n", out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fputs(
        "// Written by fish_mesh_generator from fish/FishShape.cpp and\n"
        "// fish/SpeciesProfiles.cpp; do not edit.\n"
        "#include \"fish/FishMesh.h\"\n\nnamespace fish_mesh {\n\n"
        "const SpeciesMesh speciesMeshes[speciesCount] = {\n",
        out);
    static fish_shape::MeshTables mesh;
    for (int species = 0; species < fish_mesh::speciesCount; ++species) {
        const fish_shape::SpeciesProfile& profile = fish_shape::speciesProfile(species);
        fish_shape::buildMesh(mesh, profile);
        writeSpecies(out, mesh, profile.name);
    }
    std::fputs("};\n\n}  // namespace fish_mesh\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
