/*
 * Lets a joint treat its two bodies as heavier or lighter than they are, for that joint's rows
 * alone. In convertJoints Bullet first builds every row; rows of marked joints with a scale other
 * than 1 are then rescaled, recorded in scaledRows and switched off in Bullet's own pass. Each
 * solveSingleIteration runs that pass and then solves the recorded rows, so both act on the same
 * solver bodies and see each other's velocity changes. The recorded indices point into Bullet's
 * row pool and hold only until joints are converted again.
 */
#include "engine/physics/JointMassScaleSolver.h"

namespace engine {

namespace {
// Marks a constraint whose user pointer leads to its scales.
constexpr int kScaledJointType = 0x5CA1ED;

// What one side of a row weighs against it: its inverse mass along the row plus its inverse
// inertia about the row's lever.
btScalar SideWeight(const btRigidBody& body, const btVector3& normal, const btVector3& leverCrossNormal) {
    // A purely angular row has a zero normal, so its mass term vanishes and only inertia counts.
    return body.getInvMass() * normal.dot(normal) +
           leverCrossNormal.dot(body.getInvInertiaTensorWorld() * leverCrossNormal);
}
}  // namespace

void JointMassScaleSolver::MarkScaled(btTypedConstraint& constraint, const Scales& scales) {
    constraint.setUserConstraintType(kScaledJointType);
    // Bullet stores a plain void pointer, hence the cast; convertJoints reads the scales back as
    // const.
    constraint.setUserConstraintPtr(const_cast<Scales*>(&scales));
}

void JointMassScaleSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                         const btContactSolverInfo& infoGlobal) {
    // Must run first, as it fills the size and row pools read below.
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, infoGlobal);
    scaledRows.clear();
    int firstRow = 0;
    for (int i = 0; i < numConstraints; ++i) {
        // Rows lie in the pool in constraint order, so a joint's first row is the sum of the
        // counts before it: with counts 3, 0 and 6, the third joint owns rows 3 to 8.
        int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        btTypedConstraint& constraint = *constraints[i];
        if (rows > 0 && constraint.getUserConstraintType() == kScaledJointType) {
            const auto* scales = static_cast<const Scales*>(constraint.getUserConstraintPtr());
            // Both pointers must be set by now, since the floats are read through them.
            btScalar own = *scales->own, connected = *scales->connected;
            if (own != 1.0f || connected != 1.0f) {
                for (int j = 0; j < rows; ++j) {
                    btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[firstRow + j];
                    // The iteration count is saved here because the row's own copy is zeroed just
                    // below.
                    scaledRows.push_back(
                        ScaledRow{firstRow + j, own, connected, row.m_overrideNumSolverIterations});
                    ScaleRow(row, constraint, own, connected);
                    row.m_overrideNumSolverIterations = 0;  // Bullet's pass leaves it to this solver
                }
            }
        }
        // Advances for unmarked joints too, or later joints would scale someone else's rows.
        firstRow += rows;
    }
}

// Bullet built the row for the true masses; its impulse terms are rescaled to the scaled ones.
void JointMassScaleSolver::ScaleRow(btSolverConstraint& row, const btTypedConstraint& constraint,
                                    btScalar ownScale, btScalar connectedScale) {
    btScalar own = SideWeight(constraint.getRigidBodyA(), row.m_contactNormal1, row.m_relpos1CrossNormal);
    btScalar connected =
        SideWeight(constraint.getRigidBodyB(), row.m_contactNormal2, row.m_relpos2CrossNormal);
    btScalar scaledSum = ownScale * own + connectedScale * connected;
    // With no weight on either side the inverse becomes 0, which also zeroes the right-hand side
    // and softness below.
    btScalar scaledInverse = scaledSum > SIMD_EPSILON ? btScalar(1) / scaledSum : btScalar(0);
    // Both terms already contain Bullet's inverse, so a ratio converts them. With side weights 1
    // and 1, scales 2 and 1 and a Bullet inverse of 1/2, the new inverse is 1/3 and the ratio 2/3.
    btScalar ratio = row.m_jacDiagABInv > SIMD_EPSILON ? scaledInverse / row.m_jacDiagABInv : btScalar(0);
    row.m_rhs *= ratio;
    row.m_cfm *= ratio;
    row.m_jacDiagABInv = scaledInverse;
    row.m_angularComponentA *= ownScale;
    row.m_angularComponentB *= connectedScale;
}

btScalar JointMassScaleSolver::solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                                    btPersistentManifold** manifolds, int numManifolds,
                                                    btTypedConstraint** constraints, int numConstraints,
                                                    const btContactSolverInfo& infoGlobal,
                                                    btIDebugDraw* debugDrawer) {
    btScalar residual = btSequentialImpulseConstraintSolver::solveSingleIteration(
        iteration, bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, infoGlobal,
        debugDrawer);
    for (const ScaledRow& scaled : scaledRows) {
        // Keeps to the row's own count: a saved count of 10 runs iterations 0 to 9.
        if (iteration >= scaled.iterations) continue;
        btScalar r = SolveRow(scaled);
        residual += r * r;
    }
    return residual;
}

// One Gauss-Seidel update of a row, as Bullet's, with each side's response scaled.
btScalar JointMassScaleSolver::SolveRow(const ScaledRow& scaled) {
    btSolverConstraint& c = m_tmpSolverNonContactConstraintPool[scaled.index];
    btSolverBody& a = m_tmpSolverBodyPool[c.m_solverBodyIdA];
    btSolverBody& b = m_tmpSolverBodyPool[c.m_solverBodyIdB];
    btScalar applied = c.m_appliedImpulse;
    btScalar delta = c.m_rhs - applied * c.m_cfm;
    delta -= (c.m_contactNormal1.dot(a.internalGetDeltaLinearVelocity()) +
              c.m_relpos1CrossNormal.dot(a.internalGetDeltaAngularVelocity())) *
             c.m_jacDiagABInv;
    delta -= (c.m_contactNormal2.dot(b.internalGetDeltaLinearVelocity()) +
              c.m_relpos2CrossNormal.dot(b.internalGetDeltaAngularVelocity())) *
             c.m_jacDiagABInv;
    btScalar sum = applied + delta;
    // Limits bound the accumulated impulse, not the single change. With 3 applied, a delta of 4
    // and an upper limit of 5, the sum is set to 5 and only 2 is applied.
    if (sum < c.m_lowerLimit) {
        delta = c.m_lowerLimit - applied;
        sum = c.m_lowerLimit;
    } else if (sum > c.m_upperLimit) {
        delta = c.m_upperLimit - applied;
        sum = c.m_upperLimit;
    }
    c.m_appliedImpulse = sum;
    // The linear response is scaled here, while the angular components were scaled once in
    // ScaleRow; scaling either again would count the joint's scale twice.
    a.internalApplyImpulse(c.m_contactNormal1 * a.internalGetInvMass() * scaled.ownScale,
                           c.m_angularComponentA, delta);
    b.internalApplyImpulse(c.m_contactNormal2 * b.internalGetInvMass() * scaled.connectedScale,
                           c.m_angularComponentB, delta);
    // Dividing by the inverse turns the impulse back into a velocity error, which the caller
    // squares into the residual.
    return c.m_jacDiagABInv > SIMD_EPSILON ? delta / c.m_jacDiagABInv : btScalar(0);
}

}  // namespace engine
