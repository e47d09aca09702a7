// The view box and the drawing of an SVG file's outer svg element, for the steps that redraw the
// project's artwork inside SVG of their own (the page's symbols, the maskable icon).

export function svgParts(file, svg) {
  const viewBox = /<svg[^>]*\sviewBox="([^"]+)"/.exec(svg);
  const body = /<svg[^>]*>([\s\S]*)<\/svg>/.exec(svg);
  if (!viewBox || !body) {
    throw new Error(`${file}: no svg element with a viewBox`);
  }
  return { viewBox: viewBox[1], drawing: body[1] };
}
