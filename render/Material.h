#pragma once
// A material: a shader kind and its named properties (colours, floats,
// vectors, textures). Renderers share a material by pointer; a renderer's
// material() gives it its own copy (see MeshRenderer).
//
// Properties each kind starts with (and reads when drawing):
//   LitOpaque        _Color (white), _Texture (none), _Emission (black, added
//                    unlit), _Cull (1 = hide back faces, 0 = two-sided)
//   UnlitTransparent _Color (white), _Texture (none), _Cull (0), _Fog (1 =
//                    fogged), _Additive (0 = alpha blend, 1 = add)
//   SkyGradient      _BgColor1 (top), _BgColor2 (middle), _BgColor3 (horizon),
//                    _BgColorPosition (x: where the horizon colour has become
//                    the middle one, y: where the middle has become the top;
//                    both on a 0..1 scale from straight down through the
//                    horizon at 0.5 to straight up)
//   FullScreen       _Color (multiplies the image), _Saturation (1),
//                    _Contrast (1), _Vignette (0..1, darkening of the corners),
//                    _DepthTint (colour blended in with depth, alpha = amount
//                    at the far plane)
// Setting a name a kind does not read adds it as plain data (a hole's
// "_MidColor"); HasProperty tells whether a name is present. Getting a
// missing name gives zero (transparent black, 0, no texture).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/MathTypes.h"
#include "render/Texture.h"

enum class ShaderKind : uint8_t { LitOpaque, UnlitTransparent, SkyGradient, FullScreen };

class Material {
 public:
  enum class PropertyType : uint8_t { Color, Float, Vector, Texture };
  struct Property {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vector4 value{0};      ///< colour (r, g, b, a), vector, or float in x
    TexturePtr texture;    ///< texture properties only
  };

  explicit Material(ShaderKind kind = ShaderKind::LitOpaque, std::string name = {});
  /// A copy has every property of `other` (textures shared, not copied).
  Material(const Material& other) = default;
  Material& operator=(const Material& other) = default;

  std::string name;
  ShaderKind shader() const { return kind_; }
  bool isTransparent() const { return kind_ == ShaderKind::UnlitTransparent; }

  bool HasProperty(std::string_view property) const { return Find(property) != nullptr; }
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v);
  float GetFloat(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 v);
  Vector4 GetVector(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr t);
  TexturePtr GetTexture(std::string_view property) const;

  /// "_Color", the main colour.
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }

  /// Takes the shader kind and every property of `other`; names only this
  /// material has are kept.
  void CopyPropertiesFromMaterial(const Material& other);

  const std::vector<Property>& properties() const { return props_; }
  /// The property or nullptr (the renderer reads through this).
  const Property* Find(std::string_view property) const;

 private:
  Property& Slot(std::string_view property, PropertyType type);
  ShaderKind kind_;
  std::vector<Property> props_;
};

using MaterialPtr = std::shared_ptr<Material>;

/// A new shared material of `kind` with "_Color" = `color`.
MaterialPtr MakeMaterial(ShaderKind kind, Color color = Color::White(), std::string name = {});
