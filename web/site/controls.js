// The side panel's controls: the simulator variables a pilot moves, in
// physical units, grouped as a pilot thinks of them. Each control names the
// variables it moves by their short names in the host's variable catalogue
// (host/catalogue.cpp); the host converts between the physical unit and the
// raw value as the gauges scale it, so no conversion lives here.
'use strict';

// kind: 'range' (min, max, step), 'switch' (on/off) or 'text' (typed: pattern,
// shown with `decimals` places or `width` digits).
// vars: catalogue names, all set to the control's value; unit: the unit the
// control shows where it is not the catalogue's own (another of the same
// quantity: ft for metres, hPa for inches of mercury, % for a fraction).
// signal: a flag set while the value is above zero.

const CONTROL_GROUPS = [
  { group: 'Speeds', controls: [
    { label: 'Airspeed', id: 'ias', min: 0, max: 450, step: 1, vars: ['IndicatedAirspeed'] },
    { label: 'Mach', min: 0, max: 0.95, step: 0.005, vars: ['Mach'] },
    { label: 'Vertical speed', min: -6000, max: 6000, step: 50, vars: ['VerticalSpeed'] },
    { label: 'Max operating', min: 200, max: 400, step: 1, vars: ['Vmo'] },
    { label: 'Ground speed', min: 0, max: 600, step: 1, vars: ['GroundSpeed', 'GroundSpeedAdi'] },
  ]},
  { group: 'Altitudes', controls: [
    { label: 'Altitude', unit: 'ft', id: 'alt', min: -1000, max: 45000, step: 10, vars: ['IndicatedAltitude', 'Altitude'] },
    { label: 'Radio altitude', unit: 'ft', min: 0, max: 2500, step: 1, vars: ['RadioAltitude'] },
    { label: 'Altimeter setting', unit: 'hPa', min: 950, max: 1050, step: 1, vars: ['AltimeterMillibars', 'AltimeterInHg'] },
    { label: 'On ground', kind: 'switch', vars: ['OnGround'] },
  ]},
  { group: 'Attitude and heading', controls: [
    { label: 'Pitch (nose up)', min: -30, max: 30, step: 0.5, vars: ['Pitch'] },
    { label: 'Bank (right)', min: -60, max: 60, step: 0.5, vars: ['Bank'] },
    { label: 'Heading', min: 0, max: 359, step: 1, vars: ['Heading', 'CompassHeading', 'HudHeading'] },
    { label: 'Slip ball', min: -127, max: 127, step: 1, vars: ['SlipBall'] },
    { label: 'Flight director pitch', min: -20, max: 20, step: 0.5, vars: ['FlightDirectorPitch'] },
    { label: 'Flight director bank', min: -30, max: 30, step: 0.5, vars: ['FlightDirectorBank'] },
  ]},
  { group: 'Engines', controls: [
    { label: 'N1 (both)', min: 0, max: 105, step: 0.5, vars: ['N1_1', 'N1_2'] },
    { label: 'N2 (both)', min: 0, max: 105, step: 0.5, vars: ['N2_1', 'N2_2'] },
    { label: 'EGT (both)', min: 0, max: 950, step: 5, vars: ['Egt1', 'Egt2'] },
    { label: 'Fuel flow (each)', min: 0, max: 10000, step: 50, vars: ['FuelFlow1', 'FuelFlow2'] },
    { label: 'Oil pressure', min: 0, max: 100, step: 1, vars: ['OilPressure1', 'OilPressure2'] },
    { label: 'Oil temperature', min: -50, max: 170, step: 1, vars: ['OilTemperature1', 'OilTemperature2'] },
    { label: 'Fuel levers open', kind: 'switch', vars: ['FuelLever1', 'FuelLever2'] },
  ]},
  { group: 'Flaps, gear, brakes', controls: [
    { label: 'Flaps', min: 0, max: 40, step: 1, vars: ['Flaps'] },
    { label: 'Gear down', kind: 'switch', vars: ['Gear', 'NoseGear', 'LeftGear', 'RightGear'] },
    { label: 'Parking brake', kind: 'switch', vars: ['ParkingBrake'] },
    { label: 'Speed brake armed', kind: 'switch', vars: ['SpeedBrakeArmed'] },
    { label: 'Elevator trim', unit: '%', min: -100, max: 100, step: 1, vars: ['ElevatorTrim'] },
  ]},
  { group: 'Lights', controls: [
    { label: 'Panel lights', kind: 'switch', vars: ['PanelLights'] },
    { label: 'Landing', kind: 'switch', vars: ['LandingLights'] },
    { label: 'Taxi', kind: 'switch', vars: ['TaxiLight'] },
    { label: 'Strobe', kind: 'switch', vars: ['StrobeLights'] },
    { label: 'Beacon', kind: 'switch', vars: ['AntiCollisionLight'] },
    { label: 'Navigation', kind: 'switch', vars: ['NavigationLights'] },
    { label: 'Logo', kind: 'switch', vars: ['LogoLight'] },
    { label: 'Wing', kind: 'switch', vars: ['WingLights'] },
    { label: 'Outside light', min: 0, max: 1, step: 0.05, ambient: true },
  ]},
  { group: 'Radios', controls: [
    { label: 'COM1', kind: 'text', pattern: /^1\d\d\.\d\d\d?$/, decimals: 2, vars: ['Com1'] },
    { label: 'NAV1', kind: 'text', pattern: /^1\d\d\.\d\d\d?$/, decimals: 2, vars: ['Nav1'] },
    { label: 'NAV2', kind: 'text', pattern: /^1\d\d\.\d\d\d?$/, decimals: 2, vars: ['Nav2'] },
    { label: 'Transponder', kind: 'text', pattern: /^[0-7]{4}$/, width: 4, vars: ['Transponder'] },
    { label: 'ADF', kind: 'text', pattern: /^\d{3}$/, width: 3, vars: ['Adf'] },
    { label: 'NAV1 course', min: 0, max: 359, step: 1, vars: ['Nav1Course'] },
    { label: 'Localizer', min: -2.5, max: 2.5, step: 0.05, vars: ['LocalizerDeviation'] },
    { label: 'Glideslope', min: -0.7, max: 0.7, step: 0.01, vars: ['GlideslopeDeviation'] },
    { label: 'Glideslope signal', kind: 'switch', vars: ['GlideslopeSignal'] },
    { label: 'DME 1', min: 0, max: 200, step: 0.1, vars: ['Dme1'], signal: 'Dme1Signal' },
    { label: 'Marker', min: 0, max: 3, step: 1, vars: ['Marker'] },
  ]},
  { group: 'Power and environment', controls: [
    { label: 'Battery', kind: 'switch', vars: ['Battery'] },
    { label: 'Avionics master', kind: 'switch', vars: ['AvionicsMaster'] },
    { label: 'Panel power', kind: 'switch', vars: ['PanelPower'] },
    { label: 'Display power', kind: 'switch', vars: ['DisplayPower'] },
    { label: 'Bus voltage', min: 0, max: 30, step: 0.5, vars: ['Bus1', 'Bus2'] },
    { label: 'Total air temp', min: -60, max: 50, step: 1, vars: ['Tat'] },
    { label: 'Wind speed', min: 0, max: 100, step: 1, vars: ['WindSpeed'] },
    { label: 'Wind direction', min: 0, max: 359, step: 1, vars: ['WindDirection'] },
  ]},
];
