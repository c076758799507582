#pragma once
// Per-axis setters and adders of a transform's position, Euler angles and scale, and translations.
// Position and Euler angles are world values unless the name says Local; scale is always the local
// scale; angles are degrees, read and written through the engine's Euler view (read back in 0..360).
// The X, Y and Z forms change one component and keep the other two. A null transform raises
// engine::NullReferenceError.

namespace engine {
class Transform;
} // namespace engine

namespace framework::TransformExtensions {

void SetPosition(engine::Transform* transform, float x, float y, float z);
void SetPosition(engine::Transform* transform, float x, float y); // keeps z
void SetPositionX(engine::Transform* transform, float x);
void SetPositionY(engine::Transform* transform, float y);
void SetPositionZ(engine::Transform* transform, float z);

void SetLocalPosition(engine::Transform* transform, float x, float y, float z);
void SetLocalPosition(engine::Transform* transform, float x, float y); // keeps z
void SetLocalPositionX(engine::Transform* transform, float x);
void SetLocalPositionY(engine::Transform* transform, float y);
void SetLocalPositionZ(engine::Transform* transform, float z);

// Moves along the transform's own axes.
void Translate(engine::Transform* transform, float x, float y, float z);
void TranslateX(engine::Transform* transform, float x);
void TranslateY(engine::Transform* transform, float y);
void TranslateZ(engine::Transform* transform, float z);
// Moves along the axes of relativeTo.
void Translate(engine::Transform* transform, float x, float y, float z, const engine::Transform* relativeTo);
void TranslateX(engine::Transform* transform, float x, const engine::Transform* relativeTo);
void TranslateY(engine::Transform* transform, float y, const engine::Transform* relativeTo);
void TranslateZ(engine::Transform* transform, float z, const engine::Transform* relativeTo);

void SetLocalScale(engine::Transform* transform, float x, float y, float z);
void SetLocalScaleX(engine::Transform* transform, float x);
void SetLocalScaleY(engine::Transform* transform, float y);
void SetLocalScaleZ(engine::Transform* transform, float z);
void AddLocalScale(engine::Transform* transform, float x, float y, float z);
void AddLocalScaleX(engine::Transform* transform, float x);
void AddLocalScaleY(engine::Transform* transform, float y);
void AddLocalScaleZ(engine::Transform* transform, float z);

void SetEulerAngles(engine::Transform* transform, float x, float y, float z);
void SetEulerAngleX(engine::Transform* transform, float x);
void SetEulerAngleY(engine::Transform* transform, float y);
void SetEulerAngleZ(engine::Transform* transform, float z);
void AddEulerAngles(engine::Transform* transform, float x, float y, float z);
void AddEulerAngleX(engine::Transform* transform, float x);
void AddEulerAngleY(engine::Transform* transform, float y);
void AddEulerAngleZ(engine::Transform* transform, float z);

void SetLocalEulerAngles(engine::Transform* transform, float x, float y, float z);
void SetLocalEulerAngleX(engine::Transform* transform, float x);
void SetLocalEulerAngleY(engine::Transform* transform, float y);
void SetLocalEulerAngleZ(engine::Transform* transform, float z);
void AddLocalEulerAngles(engine::Transform* transform, float x, float y, float z);
void AddLocalEulerAngleX(engine::Transform* transform, float x);
void AddLocalEulerAngleY(engine::Transform* transform, float y);
void AddLocalEulerAngleZ(engine::Transform* transform, float z);

} // namespace framework::TransformExtensions
