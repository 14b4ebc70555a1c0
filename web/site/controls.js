// The side panel's controls: the simulator variables a pilot moves, in
// physical units, grouped as a pilot thinks of them. Each control writes one
// or more variables; `to` turns the shown value into the variable's raw value
// (its unit and scaling as the variable catalogue gives them), `from` reads it back.
'use strict';

const FT_TO_M = 0.3048;
const rankine = (c) => c * 1.8 + 491.67;

// A BCD number from its decimal digits ("1830" -> 0x1830).
function bcd(digits) {
  let v = 0;
  for (const ch of digits) v = v * 16 + (ch.charCodeAt(0) - 48);
  return v >>> 0;
}
function unbcd(v, n) {
  let s = '';
  for (let i = n - 1; i >= 0; --i) s += ((v >>> (i * 4)) & 15).toString();
  return s;
}
// Radio frequencies: the four digits after the leading 1 ("118.30" -> 0x1830).
const freq = {
  parse: (t) => { const m = /^1?(\d\d)\.(\d\d)\d?$/.exec(t.trim()); return m ? bcd(m[1] + m[2]) : null; },
  show: (v) => { const d = unbcd(v, 4); return '1' + d.slice(0, 2) + '.' + d.slice(2); },
};
const code = {
  parse: (t) => (/^[0-7]{4}$/.test(t.trim()) ? bcd(t.trim()) : null),
  show: (v) => unbcd(v, 4),
};
const adf = {
  parse: (t) => { const m = /^(\d{3})$/.exec(t.trim()); return m ? bcd(m[1]) << 4 >>> 0 : null; },
  show: (v) => unbcd(v >>> 4, 3),
};

// kind: 'range' (min, max, step), 'switch' (on/off) or 'text' (a BCD field).
// vars: [[id, to(value) -> raw number]] or for text: [[id]] written as 32-bit integers.
const CONTROL_GROUPS = [
  { group: 'Speeds', controls: [
    { label: 'Airspeed', unit: 'kt', id: 'ias', min: 0, max: 450, step: 1, vars: [[61, (v) => v]] },
    { label: 'Mach', unit: 'M', min: 0, max: 0.95, step: 0.005, vars: [[64, (v) => v * 20480]] },
    { label: 'Vertical speed', unit: 'ft/min', min: -6000, max: 6000, step: 50, vars: [[65, (v) => v * FT_TO_M / 60 * 256]] },
    { label: 'Max operating', unit: 'kt', min: 200, max: 400, step: 1, vars: [[63, (v) => v * 128]] },
    { label: 'Ground speed', unit: 'kt', min: 0, max: 600, step: 1, vars: [[832, (v) => v / 1.936], [551, (v) => v / 0.59]] },
  ]},
  { group: 'Altitudes', controls: [
    { label: 'Altitude', unit: 'ft', id: 'alt', min: -1000, max: 45000, step: 10, vars: [[74, (v) => v], [73, (v) => v * FT_TO_M]] },
    { label: 'Radio altitude', unit: 'ft', min: 0, max: 2500, step: 1, vars: [[614, (v) => v * FT_TO_M]] },
    { label: 'Altimeter setting', unit: 'hPa', min: 950, max: 1050, step: 1, vars: [[75, (v) => v], [76, (v) => v * 0.02953]] },
    { label: 'On ground', kind: 'switch', vars: [[60]] },
  ]},
  { group: 'Attitude and heading', controls: [
    { label: 'Pitch (nose up)', unit: '°', min: -30, max: 30, step: 0.5, vars: [[78, (v) => -v]] },
    { label: 'Bank (right)', unit: '°', min: -60, max: 60, step: 0.5, vars: [[80, (v) => v]] },
    { label: 'Heading', unit: '°', min: 0, max: 359, step: 1, vars: [[81, (v) => v], [83, (v) => v], [86, (v) => v]] },
    { label: 'Slip ball', unit: '', min: -127, max: 127, step: 1, vars: [[69, (v) => v]] },
    { label: 'Flight director pitch', unit: '°', min: -20, max: 20, step: 0.5, vars: [[793, (v) => -v]] },
    { label: 'Flight director bank', unit: '°', min: -30, max: 30, step: 0.5, vars: [[794, (v) => v]] },
  ]},
  { group: 'Engines', controls: [
    { label: 'N1 (both)', unit: '%', min: 0, max: 105, step: 0.5, vars: [[624, (v) => v], [643, (v) => v]] },
    { label: 'N2 (both)', unit: '%', min: 0, max: 105, step: 0.5, vars: [[625, (v) => v], [644, (v) => v]] },
    { label: 'EGT (both)', unit: '°C', min: 0, max: 950, step: 5, vars: [[567, rankine], [577, rankine]] },
    { label: 'Fuel flow (each)', unit: 'lb/h', min: 0, max: 10000, step: 50, vars: [[638, (v) => v], [657, (v) => v]] },
    // Oil pressure and temperature as the variables hold them (no unit the gauges rely on).
    { label: 'Oil pressure', unit: 'raw', min: 0, max: 12000, step: 100, vars: [[562, (v) => v], [572, (v) => v]] },
    { label: 'Oil temperature', unit: 'raw', min: 400, max: 800, step: 1, vars: [[561, (v) => v], [571, (v) => v]] },
    { label: 'Fuel levers open', kind: 'switch', vars: [[130, (on) => (on ? 16384 : 0)], [165, (on) => (on ? 16384 : 0)]] },
  ]},
  { group: 'Flaps, gear, brakes', controls: [
    { label: 'Flaps', unit: '%', min: 0, max: 100, step: 1, vars: [[329, (v) => v / 100 * 16383]] },
    { label: 'Gear down', kind: 'switch', vars: [[331, (on) => (on ? 16383 : 0)], [332, (on) => (on ? 16383 : 0)], [333, (on) => (on ? 16383 : 0)], [334, (on) => (on ? 16383 : 0)]] },
    { label: 'Parking brake', kind: 'switch', vars: [[323, (on) => (on ? 32767 : 0)]] },
    { label: 'Speed brake armed', kind: 'switch', vars: [[325]] },
    { label: 'Elevator trim', unit: '%', min: -100, max: 100, step: 1, vars: [[783, (v) => v / 100 * 16383]] },
  ]},
  { group: 'Lights', controls: [
    { label: 'Panel lights', kind: 'switch', vars: [[10]] },
    { label: 'Landing', kind: 'switch', vars: [[14]] },
    { label: 'Taxi', kind: 'switch', vars: [[369]] },
    { label: 'Strobe', kind: 'switch', vars: [[11]] },
    { label: 'Beacon', kind: 'switch', vars: [[368]] },
    { label: 'Navigation', kind: 'switch', vars: [[619]] },
    { label: 'Logo', kind: 'switch', vars: [[620]] },
    { label: 'Wing', kind: 'switch', vars: [[621]] },
    { label: 'Outside light', unit: '', min: 0, max: 1, step: 0.05, ambient: true },
  ]},
  { group: 'Radios', controls: [
    { label: 'COM1', kind: 'text', format: freq, vars: [[23]] },
    { label: 'NAV1', kind: 'text', format: freq, vars: [[24]] },
    { label: 'NAV2', kind: 'text', format: freq, vars: [[27]] },
    { label: 'Transponder', kind: 'text', format: code, vars: [[38]] },
    { label: 'ADF', unit: 'kHz', kind: 'text', format: adf, vars: [[16]] },
    { label: 'NAV1 course', unit: '°', min: 0, max: 359, step: 1, vars: [[45, (v) => v]] },
    { label: 'Localizer', unit: 'dots', min: -127, max: 127, step: 1, vars: [[40, (v) => v]] },
    { label: 'Glideslope', unit: 'dots', min: -127, max: 127, step: 1, vars: [[41, (v) => v]] },
    { label: 'Glideslope signal', kind: 'switch', vars: [[44]] },
    { label: 'DME 1', unit: 'nm', min: 0, max: 200, step: 0.1, vars: [[31, (v) => v], [49, (v) => (v > 0 ? 1 : 0)]] },
    { label: 'Marker', unit: '', min: 0, max: 3, step: 1, vars: [[354, (v) => v]] },
  ]},
  { group: 'Power and environment', controls: [
    { label: 'Battery', kind: 'switch', vars: [[363]] },
    { label: 'Avionics master', kind: 'switch', vars: [[740]] },
    { label: 'Panel power', kind: 'switch', vars: [[753]] },
    { label: 'Display power', kind: 'switch', vars: [[755]] },
    { label: 'Bus voltage', unit: 'V', min: 0, max: 30, step: 0.5, vars: [[761, (v) => v], [763, (v) => v]] },
    { label: 'Total air temp', unit: '°C', min: -60, max: 50, step: 1, vars: [[350, (v) => v * 256]] },
    { label: 'Wind speed', unit: 'kt', min: 0, max: 100, step: 1, vars: [[343, (v) => v]] },
    { label: 'Wind direction', unit: '°', min: 0, max: 359, step: 1, vars: [[344, (v) => v]] },
  ]},
];

// The shown value of a range control from its first variable's raw value.
function controlValue(c, raw) {
  const [, to] = c.vars[0];
  // Invert `to` numerically: every mapping here is linear.
  const a = to(0), b = to(1);
  return b === a ? raw : (raw - a) / (b - a);
}
