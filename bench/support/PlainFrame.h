#pragma once
// One frame of the game as plain data, what a plain OpenGL program needs to draw it the same: the
// view and the sun, each built-in mesh's vertices and indices with its drawn copies, the blended
// triangles, and the 2D quads with their texture runs and the pictures they sample. The render
// bench makes one from the engine's draw list in memory; the start bench writes it to a file for a
// minimal program of its own to read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"

struct PlainFrame {
    struct MeshCopies {
        std::vector<engine::MeshVertex> vertices;
        std::vector<uint16_t> indices;
        std::vector<engine::MeshInstance> instances;
    };
    struct Picture {
        int32_t width = 0;
        int32_t height = 0;
        /// width x height x 4 bytes, top row first.
        std::vector<uint8_t> rgba;
    };
    /// Consecutive quad vertices drawn with one picture.
    struct QuadRun {
        /// Index into `pictures`; -1: plain colour.
        int32_t picture = -1;
        int32_t first = 0;
        int32_t count = 0;
    };

    engine::Color clearColor = engine::Color::black();
    bool hasCamera = false;
    engine::Matrix4x4 viewProjection;
    engine::Lighting lighting;
    /// In the draw list's order, meshes without copies left out.
    std::vector<MeshCopies> meshes;
    std::vector<engine::ColoredVertex> blended;
    /// Every 2D batch's vertices in drawing order.
    std::vector<engine::QuadVertex> quads;
    std::vector<QuadRun> quadRuns;
    std::vector<Picture> pictures;

    /// What `list` draws, each texture once however many runs sample it.
    static PlainFrame Of(const engine::DrawList& list);
    /// Writes the frame to `path`; false when the file cannot be written.
    bool Write(const std::string& path) const;
    /// The frame Write wrote to `path`; nullopt for a missing, short or foreign file.
    static std::optional<PlainFrame> Read(const std::string& path);
};
