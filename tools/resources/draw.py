"""Supersampled drawing: shapes are drawn at SS times the size and scaled down for clean edges."""

from PIL import Image, ImageDraw, ImageFont

SS = 4


class Canvas:
    """An RGBA image drawn at SS times its final size; coordinates are given at final size."""

    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * SS, height * SS), background)
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _box(box):
        return [round(v * SS) for v in box]

    def rounded_rect(self, box, radius, fill):
        self.draw.rounded_rectangle(self._box(box), radius=round(radius * SS), fill=fill)

    def rect(self, box, fill):
        self.draw.rectangle(self._box(box), fill=fill)

    def ellipse(self, box, fill):
        self.draw.ellipse(self._box(box), fill=fill)

    def circle(self, cx, cy, r, fill):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill)

    def polygon(self, points, fill):
        self.draw.polygon([(x * SS, y * SS) for x, y in points], fill=fill)

    def outlined_text(self, cx, cy, text, font_path, size, fill, outline, stroke):
        """Text centred on (cx, cy) in a TrueType font at a size in final pixels, with an outline."""
        font = ImageFont.truetype(font_path, round(size * SS))
        self.draw.text((cx * SS, cy * SS), text, font=font, anchor="mm", fill=fill,
                       stroke_width=round(stroke * SS), stroke_fill=outline)

    def overlay(self, other_canvas):
        """Blends another canvas of the same size on top (for translucent shapes)."""
        self.image = Image.alpha_composite(self.image, other_canvas.image)
        self.draw = ImageDraw.Draw(self.image)

    def result(self):
        """The final-size image; scaled with premultiplied alpha so edges keep their colour."""
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.LANCZOS)
        return small.convert("RGBA")

    def save(self, path):
        self.result().save(path, optimize=True)
