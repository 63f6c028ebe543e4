/*
 * Stores a shader's inputs as a short list of named properties. The constructor fills in the
 * defaults for its kind, the setters go through Slot, which finds or adds an entry, and the
 * getters go through Find, which never adds one. Colours, floats and vectors share one Vector4
 * field, while textures have their own.
 */
#include "render/Material.h"

Material::Material(ShaderKind kind, std::string n) : name(std::move(n)), kind_(kind) {
  props_.reserve(8);  // a shader's own and a few more, in one block
  switch (kind) {
    case ShaderKind::LitOpaque:
      SetColor("_Color", Color::White());
      SetTexture("_Texture", nullptr);
      SetColor("_Emission", Color(0, 0, 0, 0));
      SetFloat("_Cull", 1);
      break;
    case ShaderKind::UnlitTransparent:
      SetColor("_Color", Color::White());
      SetTexture("_Texture", nullptr);
      SetFloat("_Cull", 0);
      SetFloat("_Fog", 1);
      SetFloat("_Additive", 0);
      break;
    case ShaderKind::SkyGradient:
      // Deep blue overhead, a paler blue, warm haze at the horizon.
      SetColor("_BgColor1", Color(0.16f, 0.38f, 0.85f));
      SetColor("_BgColor2", Color(0.48f, 0.70f, 0.96f));
      SetColor("_BgColor3", Color(1.00f, 0.86f, 0.70f));
      SetVector("_BgColorPosition", Vector4(0.56f, 0.85f, 0, 0));
      break;
    case ShaderKind::FullScreen:
      SetColor("_Color", Color::White());
      SetFloat("_Saturation", 1);
      SetFloat("_Contrast", 1);
      SetFloat("_Vignette", 0);
      SetColor("_DepthTint", Color(0, 0, 0, 0));
      break;
  }
}

// The pointer lasts only until a property is added, since props_ may then move its entries.
const Material::Property* Material::Find(std::string_view property) const {
  for (const Property& p : props_)
    if (p.name == property) return &p;
  return nullptr;
}

// Setting an existing name under another type changes the entry in place, so a name occurs once in
// props_. The reference holds only until the next new name is added.
Material::Property& Material::Slot(std::string_view property, PropertyType type) {
  for (Property& p : props_)
    if (p.name == property) {
      p.type = type;
      return p;
    }
  Property& p = props_.emplace_back();
  p.name = std::string(property);
  p.type = type;
  return p;
}

void Material::SetColor(std::string_view property, Color c) {
  Slot(property, PropertyType::Color).value = Vector4(c.r, c.g, c.b, c.a);
}

Color Material::GetColor(std::string_view property) const {
  const Property* p = Find(property);
  if (!p) return Color(0, 0, 0, 0);
  return Color(p->value.x, p->value.y, p->value.z, p->value.w);
}

void Material::SetFloat(std::string_view property, float v) { Slot(property, PropertyType::Float).value = Vector4(v, 0, 0, 0); }

// The stored type is not checked: asked for a colour's name, this returns its red part.
float Material::GetFloat(std::string_view property) const {
  const Property* p = Find(property);
  return p ? p->value.x : 0.0f;
}

void Material::SetVector(std::string_view property, Vector4 v) { Slot(property, PropertyType::Vector).value = v; }

Vector4 Material::GetVector(std::string_view property) const {
  const Property* p = Find(property);
  return p ? p->value : Vector4(0);
}

void Material::SetTexture(std::string_view property, TexturePtr t) { Slot(property, PropertyType::Texture).texture = std::move(t); }

TexturePtr Material::GetTexture(std::string_view property) const {
  const Property* p = Find(property);
  return p ? p->texture : nullptr;
}

// Goes through Slot entry by entry instead of assigning the list, which keeps the names that other
// lacks. The material's own name stays as it was.
void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  kind_ = other.kind_;
  for (const Property& p : other.props_) {
    Property& mine = Slot(p.name, p.type);
    mine.value = p.value;
    mine.texture = p.texture;
  }
}

MaterialPtr MakeMaterial(ShaderKind kind, Color color, std::string name) {
  auto m = std::make_shared<Material>(kind, std::move(name));
  // SkyGradient starts without "_Color", so there the colour argument is dropped instead of being
  // added as an extra property.
  if (m->HasProperty("_Color")) m->SetColor("_Color", color);
  return m;
}
