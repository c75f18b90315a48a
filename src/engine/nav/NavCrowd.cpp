/*
 * Keeps a fixed-size Detour crowd in step with the engine's agents: crowdIndex leads from an agent
 * to its crowd slot, and slots leads back. A step runs in three passes: settings, hand moves and
 * written velocities go in, Detour updates, then positions, velocities and a distance estimate
 * come out to the agents and their transforms. The estimate from one step limits the top speed in
 * the next, which is how braking and stopping work. Calls between steps edit the crowd agent in
 * place, so its fields and the agent's State have to change together.
 */
#include "engine/nav/NavCrowd.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

// A Detour built with 64-bit references stops the build here instead of having them cut short in
// Projection::ref.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "NavCrowd keeps polygon references as unsigned int");

namespace {

// Grow doubles this: 64, 128, 256.
constexpr int kInitialCapacity = 64;
// Detour sizes its proximity grid and its own placement search from this. It is not a clamp on the
// radius in ParamsFor.
constexpr float kMaxAgentRadius = 2.0f;
// The points sit on the stack in RemainingDistance. A path with more corners is cut at this count
// and still reported as success, so the sum then covers its first part.
constexpr int kMaxStraightPath = 256;
// Moving the destination less than this slides the end of the current path instead of planning anew.
constexpr float kRetargetDistance = 1.0f;
constexpr float kSameDestination = 1e-4f;
constexpr float kHandMoveTolerance = 1e-4f;
constexpr float kTurnSpeed = 0.1f;  // slower steering leaves the heading alone

Vector3 ToVector(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}
void ToArray(const Vector3& v, float* out) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z;
}

// NaN, infinity and negative values all become 0, so an infinite speed means standing still, not
// unlimited speed.
float NonNegative(float v) {
    return std::isfinite(v) && v > 0.0f ? v : 0.0f;
}

// A request passes through these states before its path is complete. Meanwhile the corridor may
// hold only a partial path, so its end must not be taken for the destination.
bool IsPlanning(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// The Detour sample's four avoidance qualities, from few velocity samples to many.
void SetAvoidanceQualities(dtCrowd& crowd) {
    // Starting from a copy of Detour's defaults keeps the fields that are not set below.
    dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
    const unsigned char levels[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        params.velBias = 0.5f;
        params.adaptiveDivs = levels[i][0];
        params.adaptiveRings = levels[i][1];
        params.adaptiveDepth = levels[i][2];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

dtCrowdAgentParams ParamsFor(const NavMeshAgent& agent, float maxSpeed, void* user) {
    dtCrowdAgentParams p{};
    p.radius = NonNegative(agent.radius);
    // Detour wants a height above zero but accepts a radius of zero, so only the height has a
    // floor.
    p.height = std::max(0.01f, NonNegative(agent.height));
    p.maxAcceleration = NonNegative(agent.acceleration);
    p.maxSpeed = maxSpeed;
    // The floor keeps both ranges above zero for a tiny agent: radius 0.5 gives 6 and 15, radius 0
    // gives 1.2 and 3.
    float reach = std::max(p.radius, 0.1f);
    p.collisionQueryRange = reach * 12.0f;
    p.pathOptimizationRange = reach * 30.0f;
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // A stopped agent plans no velocity: avoidance would pick one for it.
    bool avoids = agent.obstacleAvoidanceType != ObstacleAvoidanceType::None && !agent.isStopped;
    if (avoids) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    // LowQuality (1) maps to slot 0 and HighQuality (4) to slot 3. None gives -1, which is clamped
    // to 0 and goes unused because the avoidance flag is off.
    int quality = static_cast<int>(agent.obstacleAvoidanceType) - 1;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(quality, 0, 3));
    p.queryFilterType = 0;
    p.userData = user;
    return p;
}

// A field that ParamsFor starts to set has to be compared here too, or a change to it alone never
// reaches an agent already in the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

// Sums the legs from the agent through the corners the crowd last looked at. Detour keeps only the
// next few, so this can fall short of the whole path; with no corners it is 0.
float CornerDistance(const dtCrowdAgent& ag) {
    float d = 0.0f;
    const float* from = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        d += dtVdist(from, &ag.cornerVerts[i * 3]);
        from = &ag.cornerVerts[i * 3];
    }
    return d;
}

}  // namespace

NavCrowd::NavCrowd(dtNavMesh& mesh, dtNavMeshQuery& query) : navMesh(mesh), navQuery(query) {
    InitCrowd(kInitialCapacity);
}

NavCrowd::~NavCrowd() {
    // The index must not outlive the crowd: Join takes any index of 0 or more for membership and
    // would skip the agent in the next crowd. The destination stays in State, so that crowd can
    // take it up.
    for (NavMeshAgent* agent : slots)
        if (agent) agent->crowdIndex = -1;
    dtFreeCrowd(crowd);
}

// Forgets every member without telling the agents, so a caller with members has to collect them
// and clear their crowdIndex first.
void NavCrowd::InitCrowd(int newCapacity) {
    dtFreeCrowd(crowd);
    crowd = dtAllocCrowd();
    capacity = newCapacity;
    crowd->init(capacity, kMaxAgentRadius, &navMesh);
    SetAvoidanceQualities(*crowd);
    slots.assign(static_cast<size_t>(capacity), nullptr);
    members = 0;
}

// The crowd has a fixed size: a larger one is made and every member moves over with its
// position, velocity and destination.
void NavCrowd::Grow() {
    std::vector<NavMeshAgent*> moving;
    // Collected before InitCrowd wipes the slots.
    for (NavMeshAgent* agent : slots)
        if (agent) moving.push_back(agent);
    for (NavMeshAgent* agent : moving) {
        agent->state.velocityWritten = true;  // carried into the new crowd
        agent->crowdIndex = -1;
    }
    InitCrowd(capacity * 2);
    // The doubled capacity has room for all of them, so Place does not come back to Grow from
    // here. An agent that no longer finds the mesh stays outside with crowdIndex -1.
    for (NavMeshAgent* agent : moving) {
        unsigned int ref = 0;
        Vector3 point;
        if (Project(agent->state.position, kPlacementReach, ref, point)) Place(*agent, ref, point);
    }
}

// Searches a box, not a sphere, so a point near a corner of the box can be farther away than
// reach. The outputs are written only on success.
bool NavCrowd::Project(const Vector3& point, float reach, unsigned int& ref, Vector3& onMesh) const {
    if (!IsFinite(point)) return false;
    const float extents[3] = {reach, reach, reach};
    float center[3], nearest[3];
    ToArray(point, center);
    dtPolyRef found = 0;
    // Detour reports success even when the box holds no polygon; a zero reference is the only sign
    // of that, and nearest is then not to be used.
    if (dtStatusFailed(navQuery.findNearestPoly(center, extents, crowd->getFilter(0), &found, nearest)) ||
        !found)
        return false;
    ref = found;
    onMesh = ToVector(nearest);
    return true;
}

// Many agents chasing one target ask for the same point in a frame: it is projected once.
bool NavCrowd::ProjectDestination(const Vector3& target, unsigned int& ref, Vector3& onMesh) {
    // A zero reference marks an entry not filled yet. Entries are not cleared between frames,
    // since the references hold as long as the mesh this crowd was made for.
    for (const Projection& known : recentDestinations)
        if (known.ref && known.input == target) {
            ref = known.ref;
            onMesh = known.point;
            return true;
        }
    if (!Project(target, kDestinationReach, ref, onMesh)) return false;
    // Only successes are stored, in a ring: a fifth different target overwrites the oldest. A
    // target off the mesh is searched for again on every call.
    recentDestinations[nextDestinationSlot] = {target, onMesh, ref};
    nextDestinationSlot = (nextDestinationSlot + 1) % recentDestinations.size();
    return true;
}

bool NavCrowd::Join(NavMeshAgent& agent) {
    if (agent.crowdIndex >= 0) return true;
    // The pivot sits baseOffset above the mesh: with an offset of 1, a pivot at height 1 gives
    // feet at 0.
    Vector3 feet = agent.transform().position() - Vec3::up * agent.baseOffset;
    unsigned int ref = 0;
    Vector3 point;
    if (!Project(feet, kPlacementReach, ref, point)) return false;
    Place(agent, ref, point);
    return agent.crowdIndex >= 0;
}

// Expects an agent outside the crowd and a point already projected. On return crowdIndex tells
// whether it worked.
void NavCrowd::Place(NavMeshAgent& agent, unsigned int ref, const Vector3& point) {
    float pos[3];
    ToArray(point, pos);
    dtCrowdAgentParams params = ParamsFor(agent, MaxSpeedFor(agent), &agent);
    int index = crowd->addAgent(pos, &params);
    // A negative index means that no slot is free. Grow moves only agents found in slots, so this
    // one is not placed twice.
    if (index < 0) {
        Grow();
        index = crowd->addAgent(pos, &params);
        if (index < 0) return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(index);
    // addAgent looks for a polygon by itself, in a wider box, and may settle on another one. The
    // reset pins the corridor to the polygon Project found.
    ag->corridor.reset(ref, pos);
    slots[static_cast<size_t>(index)] = &agent;
    ++members;
    agent.crowdIndex = index;
    NavMeshAgent::State& st = agent.state;
    st.position = point;
    // A new crowd agent starts at rest, so a velocity is carried over only when marked as written.
    if (st.velocityWritten) dtVcopy(ag->vel, &st.velocity[0]);
    st.velocityWritten = false;
    WriteTransform(agent, *ag, 0.0f);
    // Needs crowdIndex to be set already. The new crowd agent has no target, so SetDestination
    // requests a path even though the destination is unchanged; one that cannot be reached by
    // projection is dropped.
    if (st.hasDestination && !SetDestination(agent, st.destination)) st.hasDestination = false;
}

// The destination is kept on purpose of rejoining: Place requests it again when the agent comes
// back. Other agents keep their slots and indices.
void NavCrowd::Leave(NavMeshAgent& agent) {
    if (agent.crowdIndex < 0) return;
    crowd->removeAgent(agent.crowdIndex);
    slots[static_cast<size_t>(agent.crowdIndex)] = nullptr;
    --members;
    agent.crowdIndex = -1;
    agent.state.velocity = Vector3(0.0f);
}

// A refused target leaves the former destination and path in force.
bool NavCrowd::SetDestination(NavMeshAgent& agent, const Vector3& target) {
    if (agent.crowdIndex < 0) return false;
    if (!IsFinite(target)) {
        Debug::LogWarning("NavMeshAgent '" + agent.gameObject().name() +
                          "': a destination that is not finite was refused");
        return false;
    }
    unsigned int ref = 0;
    Vector3 point;
    if (!ProjectDestination(target, ref, point)) return false;
    dtCrowdAgent& ag = *crowd->getEditableAgent(agent.crowdIndex);
    NavMeshAgent::State& st = agent.state;
    // Compares projected points, so asking for the same target every frame costs no new plan.
    bool same = st.hasDestination && Distance(point, st.destination) < kSameDestination;
    // An unchanged destination is requested again only if its path is neither valid nor being
    // planned, for example after it failed.
    bool keep = st.hasDestination && (same ? ag.targetState == DT_CROWDAGENT_TARGET_VALID || IsPlanning(ag)
                                           : KeepsCurrentPlan(ag, point));
    if (!keep) {
        float pos[3];
        ToArray(point, pos);
        if (!crowd->requestMoveTarget(agent.crowdIndex, ref, pos)) return false;
        // MaxSpeedFor reads the estimate before the next update. A leftover 0 from the last
        // arrival would hold the agent at speed 0 for that step.
        st.remainingEstimate = Distance(st.position, point);
    }
    st.destination = point;
    st.hasDestination = true;
    return true;
}

// A destination that moved a little (a chased target) drags the end of the path along the mesh
// instead of planning anew; a path still being planned is kept and dragged once it is there.
bool NavCrowd::KeepsCurrentPlan(dtCrowdAgent& ag, const Vector3& target) {
    // Measured from the crowd's target, which moves with each successful drag. With a valid path
    // the limit is thus per call: steps of 0.4 can go on being dragged. During planning the target
    // stands still, so three such steps in one direction add up to 1.2 and bring a new request.
    float moved = Distance(target, ToVector(ag.targetPos));
    if (IsPlanning(ag)) return moved < kRetargetDistance;
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    return moved < kRetargetDistance && MoveTargetAlongCorridor(ag, target);
}

// When a wall stops the end of the path short of the target, a new path is needed.
bool NavCrowd::MoveTargetAlongCorridor(dtCrowdAgent& ag, const Vector3& target) {
    float pos[3];
    ToArray(target, pos);
    if (!ag.corridor.moveTargetPosition(pos, &navQuery, crowd->getFilter(0))) return false;
    const float* reached = ag.corridor.getTarget();
    // The corridor's end has already moved here. That does no harm, because false makes
    // SetDestination request a new path.
    if (dtVdist(reached, pos) > 0.01f) return false;
    // Detour replans from targetPos and targetRef; left at the old end, a replan would lead back
    // there.
    dtVcopy(ag.targetPos, reached);
    ag.targetRef = ag.corridor.getLastPoly();
    return true;
}

void NavCrowd::ResetPath(NavMeshAgent& agent) {
    agent.state.hasDestination = false;
    agent.state.remainingEstimate = 0.0f;
    if (agent.crowdIndex < 0) return;
    crowd->resetMoveTarget(agent.crowdIndex);
    dtCrowdAgent& ag = *crowd->getEditableAgent(agent.crowdIndex);
    // Cuts the corridor to the polygon underfoot. The velocity is left alone, so the agent slows
    // down instead of halting.
    ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
}

bool NavCrowd::Warp(NavMeshAgent& agent, const Vector3& position) {
    if (agent.crowdIndex < 0) return false;
    unsigned int ref = 0;
    Vector3 point;
    // Nothing has changed up to this point, so a failed warp leaves path and position as they
    // were.
    if (!Project(position - Vec3::up * agent.baseOffset, kPlacementReach, ref, point)) return false;
    ResetPath(agent);
    int index = agent.crowdIndex;
    dtCrowdAgent& ag = *crowd->getEditableAgent(index);
    float pos[3];
    ToArray(point, pos);
    // The slot is reset in place, not removed and added again, so the index stays valid for the
    // loop in Step. Boundary, neighbours and corners describe the old surroundings and would steer
    // the agent wrongly from the new ones.
    ag.corridor.reset(ref, pos);
    ag.boundary.reset();
    ag.partial = false;
    ag.topologyOptTime = 0.0f;
    ag.targetReplanTime = 0.0f;
    ag.nneis = 0;
    ag.ncorners = 0;
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.vel, 0, 0, 0);
    dtVcopy(ag.npos, pos);
    ag.desiredSpeed = 0.0f;
    // Detour moves only walking agents, so one marked invalid after losing its polygon has to be
    // revived here.
    ag.state = DT_CROWDAGENT_STATE_WALKING;
    agent.state.position = point;
    agent.state.velocity = Vector3(0.0f);
    agent.state.velocityWritten = false;
    WriteTransform(agent, ag, 0.0f);
    return true;
}

// The value can be read back at once but reaches the crowd in the next PrepareAgent; a later write
// before that replaces it, and a warp discards it.
void NavCrowd::SetVelocity(NavMeshAgent& agent, const Vector3& velocity) {
    agent.state.velocity = velocity;
    agent.state.velocityWritten = true;
}

// Runs a straight-path search over the whole corridor on every call, unlike the estimate kept from
// the last step. After a failed request it is 0, the same as on arrival; HasPath tells the two
// apart.
float NavCrowd::RemainingDistance(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0 || !agent.state.hasDestination) return 0.0f;
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    if (IsPlanning(ag)) return Distance(agent.state.position, agent.state.destination);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
    float points[kMaxStraightPath * 3];
    int count = 0;
    const dtPathCorridor& path = ag.corridor;
    if (dtStatusFailed(navQuery.findStraightPath(ag.npos, path.getTarget(), path.getPath(),
                                                 path.getPathCount(), points, nullptr, nullptr, &count,
                                                 kMaxStraightPath)))
        return Distance(agent.state.position, agent.state.destination);
    float d = 0.0f;
    // Points (0,0,0), (3,0,0) and (3,0,4) give 3 + 4 = 7.
    for (int i = 1; i < count; ++i)
        d += dtVdist(&points[(i - 1) * 3], &points[i * 3]);
    return d;
}

bool NavCrowd::HasPath(const NavMeshAgent& agent) const {
    if (agent.crowdIndex < 0 || !agent.state.hasDestination) return false;
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    return ag.targetState == DT_CROWDAGENT_TARGET_VALID || IsPlanning(ag);
}

// ---------------------------------------------------------------- the frame step

void NavCrowd::Step(float deltaTime) {
    // Written this way round, the test also turns away NaN. Hand moves and written velocities wait
    // for the next step that runs.
    if (!(deltaTime > 0.0f) || members == 0) return;
    // Following a hand move warps an agent in its slot or empties the slot: nothing else moves.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) PrepareAgent(*slots[i]);
    crowd->update(deltaTime, nullptr);
    for (NavMeshAgent* agent : slots)
        if (agent) FinishAgent(*agent, deltaTime);
}

void NavCrowd::PrepareAgent(NavMeshAgent& agent) {
    // Goes first because a warp clears the destination and any written velocity, both of which are
    // read below.
    FollowHandMove(agent);
    if (agent.crowdIndex < 0) return;
    dtCrowdAgent& ag = *crowd->getEditableAgent(agent.crowdIndex);
    dtCrowdAgentParams params = ParamsFor(agent, MaxSpeedFor(agent), &agent);
    if (!SameParams(params, ag.params)) crowd->updateAgentParameters(agent.crowdIndex, &params);
    if (agent.state.velocityWritten) {
        // A velocity that is not finite is dropped, and the crowd's own value replaces it in
        // FinishAgent.
        if (IsFinite(agent.state.velocity)) ToArray(agent.state.velocity, ag.vel);
        agent.state.velocityWritten = false;
    }
}

// An object moved by hand takes its agent along: the agent is warped to the new place, or
// leaves the crowd when that is off the mesh.
void NavCrowd::FollowHandMove(NavMeshAgent& agent) {
    NavMeshAgent::State& st = agent.state;
    const Transform& t = agent.transform();
    if (!agent.updatePosition || t.worldPoseVersion() == st.poseVersion) return;
    // Noted before the distance test, so a mere rotation is looked at once and not in every step.
    st.poseVersion = t.worldPoseVersion();
    Vector3 now = t.position();
    if (Distance(now, st.writtenPosition) <= kHandMoveTolerance) return;
    // A warp drops the destination. Leaving keeps it, so the agent heads on once it is back near
    // the mesh.
    if (!Warp(agent, now)) Leave(agent);
}

float NavCrowd::MaxSpeedFor(const NavMeshAgent& agent) const {
    if (agent.isStopped) return 0.0f;
    float top = NonNegative(agent.speed);
    if (!agent.state.hasDestination) return top;
    float left = agent.state.remainingEstimate - NonNegative(agent.stoppingDistance);
    if (left <= 0.0f) return 0.0f;
    if (!agent.autoBraking) return top;
    // The speed from which the agent can still stop at the stopping distance.
    return std::min(top, std::sqrt(2.0f * NonNegative(agent.acceleration) * left));
}

float NavCrowd::EstimateRemaining(const NavMeshAgent& agent, const dtCrowdAgent& ag) const {
    if (!agent.state.hasDestination) return 0.0f;
    if (IsPlanning(ag)) return Distance(agent.state.position, agent.state.destination);
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
    if (ag.ncorners == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
    float d = CornerDistance(ag);
    // The last corner is the end of the path, so the sum is complete.
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) return d;
    // The path goes on beyond the corners the crowd looked at; only near the end does it matter.
    float speed = NonNegative(agent.speed), accel = std::max(NonNegative(agent.acceleration), 0.01f);
    // Braking distance plus stopping distance, about 0.77 for the default settings. Beyond it the
    // partial sum already allows full speed, so the costly search is saved for shorter sums.
    float horizon = speed * speed / (2.0f * accel) + NonNegative(agent.stoppingDistance);
    return d < horizon ? RemainingDistance(agent) : d;
}

void NavCrowd::FinishAgent(NavMeshAgent& agent, float deltaTime) {
    const dtCrowdAgent& ag = *crowd->getAgent(agent.crowdIndex);
    NavMeshAgent::State& st = agent.state;
    st.position = ToVector(ag.npos);
    st.velocity = ToVector(ag.vel);
    // Reads the position stored just above, so it must come after it.
    st.remainingEstimate = EstimateRemaining(agent, ag);
    WriteTransform(agent, ag, deltaTime);
}

void NavCrowd::WriteTransform(NavMeshAgent& agent, const dtCrowdAgent& ag, float deltaTime) {
    Transform& t = agent.transform();
    NavMeshAgent::State& st = agent.state;
    Vector3 placed = st.position + Vec3::up * agent.baseOffset;
    bool move = agent.updatePosition && t.position() != placed;
    // Noted even when the object is already in place, since FollowHandMove measures hand moves
    // from here.
    if (agent.updatePosition) st.writtenPosition = placed;
    // The heading follows the steering, not the motion: a stopped agent that is pushed back does
    // not turn round.
    Vector3 steer(ag.nvel[0], 0.0f, ag.nvel[2]);
    // Place and Warp pass a time of 0, so they move the object without turning it.
    bool turn = agent.updateRotation && deltaTime > 0.0f && Magnitude(steer) > kTurnSpeed;
    if (turn) {
        // At 120 degrees per second, a frame of 0.02 s turns by at most 2.4 degrees.
        float step = NonNegative(agent.angularSpeed) * deltaTime;
        Quaternion heading = RotateTowards(t.rotation(), LookRotation(steer), step);
        if (move)
            t.SetPositionAndRotation(placed, heading);
        else
            t.SetRotation(heading);
    } else if (move) {
        t.SetPosition(placed);
    }
    // The version only moves when a clean pose turns dirty: reading the pose cleans it, so the next
    // write by hand shows.
    if (move || turn) (void)t.position();
    // Taken after the write, so the crowd's own move is not mistaken for one by hand.
    st.poseVersion = t.worldPoseVersion();
}

}  // namespace engine
