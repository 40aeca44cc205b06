#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "NavTestScene.h"
#include "platform/nav/NavCornerFinder.h"
#include "platform/nav/NavCorridor.h"

namespace engine::test {
namespace {

// Streets between blocks over several tiles, with turned blocks for slanted edges, so paths
// cross tile borders and turn both ways; the west half is flat, the east half climbs.
class NavCorridorTest : public NavTestScene {
protected:
    NavCorridorTest() {
        navMesh->ClearSources();
        const std::vector<Vector3> ground = {{-100, 0, -100}, {-100, 0, 100}, {0, 0, 100},
                                             {0, 0, -100},    {100, 6, 100},  {100, 6, -100}};
        const std::vector<int> triangles = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5};
        navMesh->AddTriangles(ground, triangles);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                const Vector3 centre{-80.0f + 32.0f * static_cast<float>(i), 4.0f,
                                     -80.0f + 32.0f * static_cast<float>(j)};
                navMesh->AddBox(
                    centre, {20.0f, 8.0f, 20.0f}, NavMeshArea::NotWalkable,
                    Quaternion::Euler(0.0f, static_cast<float>((i * 5 + j * 3) % 4) * 15.0f, 0.0f));
            }
        }
        EXPECT_TRUE(navMesh->Build());
        query = dtAllocNavMeshQuery();
        query->init(navMesh->detourMesh(), 2048);
        path.resize(kMaxPath);
    }
    ~NavCorridorTest() override { dtFreeNavMeshQuery(query); }

    dtPolyRef Nearest(const float* p, float* on) const {
        const float half[3] = {2.0f, 4.0f, 2.0f};
        dtPolyRef ref = 0;
        query->findNearestPoly(p, half, &filter, &ref, on);
        return ref;
    }

    static constexpr int kMaxPath = 512;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    std::vector<dtPolyRef> path;
};

// Checks that both give the same corners (and, when whole, the same straight path) to the bit.
void ExpectSameCorners(dtPathCorridor& want, NavCorridor& got, dtNavMeshQuery* query,
                       const dtQueryFilter* filter, bool whole) {
    constexpr int kMost = 600;
    float wantVerts[kMost * 3], gotVerts[kMost * 3];
    unsigned char wantFlags[kMost], gotFlags[kMost];
    dtPolyRef wantRefs[kMost], gotRefs[kMost];
    const auto same = [&](int wanted, int found) {
        ASSERT_EQ(found, wanted);
        EXPECT_EQ(std::memcmp(gotVerts, wantVerts, sizeof(float) * 3 * wanted), 0);
        EXPECT_EQ(std::memcmp(gotFlags, wantFlags, wanted), 0);
        EXPECT_EQ(std::memcmp(gotRefs, wantRefs, sizeof(dtPolyRef) * wanted), 0);
    };
    for (const int most : {4, 2, 1, 64}) {
        same(want.findCorners(wantVerts, wantFlags, wantRefs, most, query, filter),
             got.FindCorners(gotVerts, gotFlags, gotRefs, most, query));
    }
    if (whole) {
        int wanted = 0;
        query->findStraightPath(want.getPos(), want.getTarget(), want.getPath(),
                                want.getPathCount(), wantVerts, wantFlags, wantRefs, &wanted,
                                kMost);
        same(wanted, got.StraightPath(gotVerts, gotFlags, gotRefs, kMost, query));
    }
}

// Walks corridors between random street points side by side with Detour's, wobbling off the
// straight line as a steered agent does and now and then standing still: after every move
// the position and the path, and at every step the corners ahead, must match to the bit.
TEST_F(NavCorridorTest, WalksMatchDetoursCorridorToTheBit) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-96.0f, 96.0f);
    std::uniform_real_distribution<float> wobble(-0.6f, 0.6f);
    dtPathCorridor want;
    want.init(kMaxPath);
    NavCorridor got(kMaxPath);
    int walks = 0, steps = 0, tileCrossings = 0, climbs = 0;
    for (int attempt = 0; attempt < 80 && walks < 24; ++attempt) {
        const float a[3] = {coordinate(random), 0.0f, coordinate(random)};
        const float b[3] = {coordinate(random), 0.0f, coordinate(random)};
        float start[3], goal[3];
        const dtPolyRef startRef = Nearest(a, start);
        const dtPolyRef goalRef = Nearest(b, goal);
        int count = 0;
        if (startRef == 0 || goalRef == 0 ||
            dtStatusFailed(query->findPath(startRef, goalRef, start, goal, &filter, path.data(),
                                           &count, kMaxPath)) ||
            count < 3) {
            continue;
        }
        ++walks;
        want.reset(startRef, start);
        want.setCorridor(goal, path.data(), count);
        // A new path on the same mesh: what the corridor kept of the last one is checked by
        // polygon, so it need not be told.
        got.Reset(startRef, start);
        got.SetCorridor(goal, path.data(), count);
        for (int step = 0; step < 4000; ++step, ++steps) {
            ExpectSameCorners(want, got, query, &filter, step % 25 == 0);
            if (HasFatalFailure()) {
                return;
            }
            float next[4 * 3];
            unsigned char flags[4];
            dtPolyRef refs[4];
            if (want.findCorners(next, flags, refs, 4, query, &filter) == 0) {
                break;
            }
            const float* pos = want.getPos();
            float target[3] = {pos[0], pos[1], pos[2]};
            if (step % 40 >= 3) {  // otherwise it stands still
                float dx = next[0] - pos[0], dz = next[2] - pos[2];
                const float length = std::sqrt(dx * dx + dz * dz);
                const float stride = std::min(length, 0.7f);
                target[0] += dx / length * stride + wobble(random) * 0.3f;
                target[2] += dz / length * stride + wobble(random) * 0.3f;
            }
            const unsigned int tileBefore =
                navMesh->detourMesh()->decodePolyIdTile(want.getFirstPoly());
            const float heightBefore = pos[1];
            want.movePosition(target, query, &filter);
            got.MovePosition(target, query, &filter);
            ASSERT_EQ(std::memcmp(got.getPos(), want.getPos(), sizeof(float) * 3), 0)
                << "walk " << walks << " step " << step;
            ASSERT_EQ(got.getPathCount(), want.getPathCount());
            ASSERT_EQ(
                std::memcmp(got.getPath(), want.getPath(), sizeof(dtPolyRef) * want.getPathCount()),
                0);
            tileCrossings +=
                navMesh->detourMesh()->decodePolyIdTile(want.getFirstPoly()) != tileBefore;
            climbs += want.getPos()[1] != heightBefore;
        }
    }
    EXPECT_GE(walks, 20);
    EXPECT_GT(steps, 2000);
    EXPECT_GT(tileCrossings, 10) << "the walks should cross tile borders";
    EXPECT_GT(climbs, 100) << "the walks should climb";
}

// A path with a polygon that does not join the next (kept over a rebuild, say) ends where
// Detour ends it.
TEST_F(NavCorridorTest, ABrokenPathGetsDetoursAnswer) {
    const float a[3] = {-96.0f, 0.0f, -96.0f};
    const float b[3] = {-4.0f, 0.0f, 96.0f};
    float start[3], goal[3];
    const dtPolyRef startRef = Nearest(a, start);
    const dtPolyRef goalRef = Nearest(b, goal);
    int count = 0;
    ASSERT_TRUE(dtStatusSucceed(
        query->findPath(startRef, goalRef, start, goal, &filter, path.data(), &count, kMaxPath)));
    ASSERT_GE(count, 3);
    path[static_cast<size_t>(count / 2)] ^= 0x7fu;  // another polygon, or none
    NavCornerFinder finder;
    for (const int most : {4, 64}) {
        float want[64 * 3], got[64 * 3];
        unsigned char wantFlags[64], gotFlags[64];
        dtPolyRef wantRefs[64], gotRefs[64];
        int wanted = 0;
        query->findStraightPath(start, goal, path.data(), count, want, wantFlags, wantRefs, &wanted,
                                most);
        const int found = finder.StraightPath(start, goal, path.data(), count, false, got, gotFlags,
                                              gotRefs, most, query);
        ASSERT_EQ(found, wanted);
        EXPECT_EQ(std::memcmp(got, want, sizeof(float) * 3 * wanted), 0);
        EXPECT_EQ(std::memcmp(gotFlags, wantFlags, wanted), 0);
    }
}

}  // namespace
}  // namespace engine::test
