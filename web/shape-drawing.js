// A shape file's points and their SVG picture, for the page. The file is 256 six-byte reals:
// slots 1-60 the data X column, 61-120 data Y, 121-180 enhancement X, 181-240 enhancement Y,
// 241 the data count, 242 the enhancement count. A six-byte real: byte 0 the exponent (bias
// 129, 0 is the value 0), bytes 1-5 a 39-bit fraction, least significant byte first, with the
// sign in the top bit of byte 5.
'use strict';

const ShapeDrawing = (() => {
  const kFileSize = 1536;

  function real(bytes, slot) {
    const at = 6 * (slot - 1);
    const exponent = bytes[at];
    if (exponent === 0) return 0;
    let fraction = bytes[at + 5] & 0x7f;
    for (let i = 4; i >= 1; i--) fraction = fraction * 256 + bytes[at + i];
    const magnitude = (1 + fraction / 2 ** 39) * 2 ** (exponent - 129);
    return bytes[at + 5] & 0x80 ? -magnitude : magnitude;
  }

  // A count as the program restores it: the nearest whole number (a tie to the even one), its
  // low 16 bits as a signed number, limited to 0 to 60.
  function count(bytes, slot) {
    const value = real(bytes, slot);
    let whole = Math.round(value);
    if (Math.abs(value % 1) === 0.5 && whole % 2 !== 0) whole -= 1;
    if (!Number.isFinite(whole) || Math.abs(whole) >= 2 ** 31) return whole < 0 ? 0 : 60;
    const low = ((whole % 65536) + 65536) % 65536;
    const signed = low >= 32768 ? low - 65536 : low;
    return Math.min(60, Math.max(0, signed));
  }

  function decode(bytes) {
    const column = (base, n) => Array.from({ length: n }, (_, i) => real(bytes, base + i + 1));
    const dataCount = count(bytes, 241);
    const enhCount = count(bytes, 242);
    const dx = column(0, dataCount), dy = column(60, dataCount);
    const ex = column(120, enhCount), ey = column(180, enhCount);
    return {
      data: dx.map((x, i) => ({ x, y: dy[i] })),
      enhancements: ex.map((x, i) => ({ x, y: ey[i] })),
    };
  }

  function svg(shape, size = 240) {
    const all = shape.data.concat(shape.enhancements);
    if (all.length === 0) return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}"></svg>`;
    const xs = all.map((p) => p.x), ys = all.map((p) => p.y);
    const xLow = Math.min(...xs), xHigh = Math.max(...xs);
    const yLow = Math.min(...ys), yHigh = Math.max(...ys);
    const span = Math.max(xHigh - xLow, yHigh - yLow) || 1;
    const margin = 12;
    const scale = (size - 2 * margin) / span;
    const px = (x) => (margin + (x - xLow) * scale).toFixed(2);
    const py = (y) => (size - margin - (y - yLow) * scale).toFixed(2);
    const outline = shape.data.map((p) => `${px(p.x)},${py(p.y)}`).join(' ');
    const dots = shape.data.map((p) => `<circle cx="${px(p.x)}" cy="${py(p.y)}" r="2.5"/>`).join('');
    const crosses = shape.enhancements.map((p) => {
      const x = Number(px(p.x)), y = Number(py(p.y));
      return `<path d="M${x - 4} ${y - 4}L${x + 4} ${y + 4}M${x - 4} ${y + 4}L${x + 4} ${y - 4}"/>`;
    }).join('');
    return `<svg xmlns="http://www.w3.org/2000/svg" width="${size}" height="${size}" viewBox="0 0 ${size} ${size}">` +
      `<g class="data" fill="#1f5fbf" stroke="#1f5fbf"><polygon points="${outline}" fill="none" stroke-width="1.5"/>${dots}</g>` +
      `<g class="enhancements" stroke="#c0392b" stroke-width="1.5">${crosses}</g></svg>`;
  }

  return { kFileSize, decode, svg };
})();
