// Frame cost of a crowd of nav agents chasing one moving target across a 100 m arena, beside the
// bare Detour crowd doing the same chase in the same run. Each agent sets its destination every
// frame (as the enemies do). "engine_us" is a whole World::Step; "bare_us" is the Detour-only
// loop (one target projection, each agent's retarget, dtCrowd::update), "bare_update_us" the
// dtCrowd::update alone; "overhead_pct" compares engine_us with bare_us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/Ref.h"
#include "engine/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// Both chases advance by this step, and TargetAt turns frame numbers into seconds with it, so the
// target's path and the simulated time stay in line.
constexpr float kFrame = 1.0f / 60.0f;
// Four simulated seconds, run before any timing starts, let the agents leave their start grid and
// get their first paths.
constexpr int kWarmUpFrames = 240;

// The floor's top lies at y = 0 (centre -0.5, half height 0.5). The six boxes stand on it, each 4
// m square and 2 m high.
std::vector<NavBakeBox> Arena() {
    std::vector<NavBakeBox> boxes;
    boxes.push_back({Vector3(0, -0.5f, 0), Quaternion(1, 0, 0, 0), Vector3(50, 0.5f, 50), true});
    for (float x : {-30.0f, 0.0f, 30.0f})
        for (float z : {-30.0f, 30.0f})
            boxes.push_back({Vector3(x, 1, z), Quaternion(1, 0, 0, 0), Vector3(2, 1, 2), false});
    return boxes;
}

// The target circles at a radius of 15 m and 0.15 rad/s, which is 2.25 m/s or about 0.04 m a
// frame, slower than the 3.5 m/s agents. The position depends on the frame number alone, so both
// chases see the same target.
Vector3 TargetAt(int frame) {
    float t = static_cast<float>(frame) * kFrame * 0.15f;
    return Vector3(15.0f * std::cos(t), 0.0f, 15.0f * std::sin(t));
}

// Agents on a grid over the arena, 1.2 m apart at the least.
std::vector<Vector3> Starts(int count) {
    std::vector<Vector3> out;
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // 50 agents give 8 a side, and 90 / 8 = 11.25 is cut to 10 m; 1000 give 32 a side, 2.8 m
    // apart. A start may fall inside a box: with 200 the spacing is 6 m, and column 2 of row 2
    // lands at (-29.7, -29.7).
    float spacing = std::min(90.0f / static_cast<float>(side), 10.0f);
    float origin = -0.5f * spacing * static_cast<float>(side - 1);
    for (int i = 0; i < count; ++i)
        out.emplace_back(origin + spacing * static_cast<float>(i % side) + 0.3f, 0.0f,
                         origin + spacing * static_cast<float>(i / side) + 0.3f);
    return out;
}

class Chaser : public Behaviour {
public:
    Ref<Transform> target;
    // The agent is looked up once, so it must be on the object before Awake runs.
    void Awake() override { agent = GetComponent<NavMeshAgent>(); }
    void Update() override {
        if (agent && target) agent->SetDestination(target->position());
    }

private:
    NavMeshAgent* agent = nullptr;  // on the same object
};

struct EngineChase {
    World world;
    GameObject* target = nullptr;
    int onMesh = 0;

    explicit EngineChase(int count) {
        // The mesh is baked before the agents are added, because isOnNavMesh is read as soon as
        // each one exists.
        world.Service<NavMesh>().Bake(Arena());
        target = &world.CreateGameObject("Target");
        for (const Vector3& at : Starts(count)) {
            GameObject& go = world.CreateGameObject("Agent");
            go.transform().SetPosition(at);
            auto& agent = go.AddComponent<NavMeshAgent>();
            go.AddComponent<Chaser>().target = &target->transform();
            onMesh += agent.isOnNavMesh() ? 1 : 0;
        }
    }
    void Frame(int frame) {
        // The target moves before the step, so the chasers read this frame's position.
        target->transform().SetPosition(TargetAt(frame));
        world.Step(kFrame);
    }
};

// The same chase on Detour alone, with the agent settings and retargeting the engine uses.
struct BareChase {
    // Crowd and query are owned here and come from Detour's allocators, so the destructor must
    // hand them back to the matching free calls. The mesh is borrowed and has to outlive this
    // object.
    dtCrowd* crowd = dtAllocCrowd();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    std::vector<int> agents;
    double updateSeconds = 0.0;

    BareChase(dtNavMesh& mesh, int count) {
        query->init(&mesh, 2048);
        crowd->init(count, 2.0f, &mesh);
        // init fills the avoidance presets, so this copy has to follow it. Slot 0 is copied, four
        // fields are changed and the result goes into slot 3, which obstacleAvoidanceType selects
        // below.
        dtObstacleAvoidanceParams high = *crowd->getObstacleAvoidanceParams(0);
        high.velBias = 0.5f;
        high.adaptiveDivs = 7;
        high.adaptiveRings = 3;
        high.adaptiveDepth = 3;
        crowd->setObstacleAvoidanceParams(3, &high);
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        p.collisionQueryRange = 6.0f;
        p.pathOptimizationRange = 15.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                        DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = 3;
        const float reach[3] = {1, 1, 1};
        for (const Vector3& at : Starts(count)) {
            float pos[3] = {at.x, at.y, at.z}, nearest[3];
            dtPolyRef ref = 0;
            query->findNearestPoly(pos, reach, crowd->getFilter(0), &ref, nearest);
            // The reference stays 0 when no polygon lies within reach, and that start is skipped,
            // so there can be fewer agents than count.
            if (ref) agents.push_back(crowd->addAgent(nearest, &p));
        }
    }
    ~BareChase() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
    }

    // Picks the cheapest way to follow the target: keep a pending search, slide the end of the
    // present path, or ask for a new path.
    void Retarget(int index, dtPolyRef ref, const float* pos) {
        dtCrowdAgent& ag = *crowd->getEditableAgent(index);
        float moved = dtVdist(pos, ag.targetPos);
        // This range test relies on Detour's enum order, in which the requesting state and the two
        // waiting states are neighbours.
        bool planning = ag.targetState >= DT_CROWDAGENT_TARGET_REQUESTING &&
                        ag.targetState <= DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        // A new request would restart the search. At about 0.04 m a frame, a pending one is left
        // alone for some 27 frames before the target has moved 1 m.
        if (planning && moved < 1.0f) return;
        // moveTargetPosition changes the corridor, so it comes after the cheaper tests. It slides
        // along the mesh surface and may stop short at an edge; a gap over 1 cm falls through to a
        // full request.
        if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && moved < 1.0f &&
            ag.corridor.moveTargetPosition(pos, query, crowd->getFilter(0)) &&
            dtVdist(ag.corridor.getTarget(), pos) <= 0.01f) {
            // Storing the new end makes the next call measure its move from here, so small moves
            // keep taking this short way.
            dtVcopy(ag.targetPos, ag.corridor.getTarget());
            ag.targetRef = ag.corridor.getLastPoly();
            return;
        }
        crowd->requestMoveTarget(index, ref, pos);
    }
    void Frame(int frame) {
        Vector3 t = TargetAt(frame);
        const float center[3] = {t.x, t.y, t.z}, reach[3] = {2, 2, 2};
        float nearest[3];
        dtPolyRef ref = 0;
        query->findNearestPoly(center, reach, crowd->getFilter(0), &ref, nearest);
        // With no polygon near the target, the agents keep the target they had.
        if (ref)
            for (int index : agents)
                Retarget(index, ref, nearest);
        auto start = Clock::now();
        crowd->update(kFrame, nullptr);
        updateSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
};

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void BM_NavCrowdChase(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineChase engineChase(count);
    // The bare crowd walks the engine's own baked mesh, so both search the same polygons. Being
    // declared later, it is also destroyed before the mesh.
    BareChase bare(*engineChase.world.FindService<NavMesh>()->detourMesh(), count);
    int frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        engineChase.Frame(frame);
        bare.Frame(frame);
    }
    // Frame has been adding to this sum during warm-up, which must not reach the averages.
    bare.updateSeconds = 0.0;
    double engineSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        engineChase.Frame(frame);
        double e = Seconds(start);
        start = Clock::now();
        bare.Frame(frame);
        bareSeconds += Seconds(start);
        engineSeconds += e;
        // Each pass runs both chases, but only the engine's seconds are handed over. This needs
        // UseManualTime at registration, or the reported time would cover both.
        state.SetIterationTime(e);
        ++frame;
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["agents"] = engineChase.onMesh;
    state.counters["bare_agents"] = static_cast<double>(bare.agents.size());
    state.counters["engine_us"] = engineSeconds / frames * 1e6;
    state.counters["bare_us"] = bareSeconds / frames * 1e6;
    state.counters["bare_update_us"] = bare.updateSeconds / frames * 1e6;
    // An engine total of 1.2 s against 1.0 s gives 20; a negative figure means the engine was
    // faster.
    state.counters["overhead_pct"] = (engineSeconds / bareSeconds - 1.0) * 100.0;
}
BENCHMARK(BM_NavCrowdChase)->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
