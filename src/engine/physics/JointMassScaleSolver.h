#pragma once
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's sequential impulse solver, with the rows of joints that scale their bodies' masses
// solved here: each row sees each body's inverse mass and inertia times the joint's scale for that
// side (massScale for its own body, connectedMassScale for the connected one). A joint marks its
// constraint with MarkScaled; rows of joints whose scales are both 1 are Bullet's own.
class JointMassScaleSolver : public btSequentialImpulseConstraintSolver {
public:
    // Where a joint keeps its two scales (read again every step).
    struct Scales {
        const float* own = nullptr;
        const float* connected = nullptr;
    };
    // The constraint's rows take their scales from `scales`, which must outlive the constraint in
    // the world.
    static void MarkScaled(btTypedConstraint& constraint, const Scales& scales);

protected:
    void convertJoints(btTypedConstraint** constraints, int numConstraints,
                       const btContactSolverInfo& infoGlobal) override;
    btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                  btPersistentManifold** manifolds, int numManifolds,
                                  btTypedConstraint** constraints, int numConstraints,
                                  const btContactSolverInfo& infoGlobal, btIDebugDraw* debugDrawer) override;

private:
    struct ScaledRow {
        int index;
        btScalar ownScale;
        btScalar connectedScale;
        int iterations;  // the row's own iteration count, taken from Bullet's solver
    };
    void ScaleRow(btSolverConstraint& row, const btTypedConstraint& constraint, btScalar ownScale,
                  btScalar connectedScale);
    btScalar SolveRow(const ScaledRow& scaled);

    std::vector<ScaledRow> scaledRows;
};

}  // namespace engine
