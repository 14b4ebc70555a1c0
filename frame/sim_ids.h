#pragma once
#include <cstdint>

namespace gauge {

// Simulator variables the gauges read through variable records (value at record offset 12).
// Most values are 64-bit floats; BCD codes, the TO/FROM flag and the autobrake setting are
// read from the low 32 bits as unsigned; text values are the address of a host-owned string.
// Angles are degrees unless radians are stated; lever/gear/flap/trim use the 0..16383 scale.
enum class SimVar : uint32_t {
    TickCounter = 1,                      // changes every refresh; forces recompute each refresh; lamp flash time base (ticks / 6)
    GroundElevationRaw = 2,               // ground elevation, 1/256 metre
    ClockHour = 6,                        // clock hour
    ClockMinute = 7,                      // clock minute
    PanelLights = 10,                     // panel lights; exactly 1.0 or non-zero (per night rule) selects lit elements
    StrobeLights = 11,                    // strobe lights, 0/1
    PitotHeat = 13,                       // pitot heat, exactly 1.0 = on
    LandingLights = 14,                   // landing lights, 0/1
    AdfFrequencyBcd = 16,                 // ADF frequency, BCD: hundreds bits 8-11, tens 4-7, units 0-3
    AdfExtendedFrequencyBcd = 18,         // ADF extended frequency, BCD: thousands bits 8-11, tenths bits 0-3 (0 or 5)
    AdfSignal = 20,                       // ADF signal, non-zero = station received
    Com1ActiveFrequencyBcd = 23,          // COM1 active frequency, BCD, four digits without the leading 1
    Nav1ActiveFrequencyBcd = 24,          // NAV1 active frequency, BCD, four digits without the leading 1
    Nav2ActiveFrequencyBcd = 27,          // NAV2 active frequency, BCD, four digits without the leading 1
    Dme1DistanceNm = 31,                  // DME 1 distance, nautical miles
    Dme2DistanceNm = 35,                  // DME 2 distance, nautical miles
    TransponderCodeBcd = 38,              // transponder code, BCD, four digits
    AdfRelativeBearing = 39,              // ADF relative bearing, degrees
    Nav1LocalizerDeviation = 40,          // NAV1 localizer deviation, needle units -127..127
    Nav1GlideslopeDeviation = 41,         // NAV1 glideslope deviation, needle units; 0 = centred, < -55 = well below
    Nav1ToFrom = 43,                      // NAV1 TO/FROM indication, integer 1 or 2
    GlideslopeSignal = 44,                // glideslope signal present, exactly 1.0 = yes
    Nav1Course = 45,                      // NAV1 course (OBS), degrees
    Nav1StationIdent = 47,                // NAV1 station identifier, text (address of host string)
    Dme1Signal = 49,                      // DME 1 signal, > 0 = received
    Dme2Signal = 58,                      // DME 2 signal, > 0 = received
    RmiNeedle2VorBearing = 59,            // VOR relative bearing for the second RMI needle, degrees
    OnGround = 60,                        // on-ground flag: 0 airborne, 1.0 on ground
    IndicatedAirspeedKnots = 61,          // indicated airspeed, knots
    MaxOperatingSpeedRaw = 63,            // maximum operating speed, knots x 128
    MachRaw = 64,                         // Mach number x 20480
    VerticalSpeedRaw = 65,                // vertical speed, 1/256 m/s, negative = descending
    SlipBallDeflection = 69,              // inclinometer (slip ball) deflection
    AltitudeMetres = 73,                  // altitude, metres
    IndicatedAltitudeFeet = 74,           // indicated altitude, feet
    AltimeterSettingMillibars = 75,       // altimeter setting, millibars
    AltimeterSettingInHg = 76,            // altimeter setting, inches of mercury
    PitchAttitude = 78,                   // pitch attitude, degrees, nose up negative
    BankAngle = 80,                       // bank angle, degrees
    Heading = 81,                         // heading, degrees (HSI, RMI)
    MagneticCompassHeading = 83,          // magnetic compass heading, degrees
    HeadingForHud = 86,                   // heading, degrees (HUD heading readout)
    AutopilotMasterEngaged = 103,         // autopilot master engaged
    AutopilotNav1Lock = 105,              // autopilot NAV1 lock engaged
    AutopilotHeadingHold = 106,           // autopilot heading hold engaged
    AutopilotSelectedHeading = 107,       // autopilot selected heading, degrees
    AutopilotAltitudeHold = 108,          // autopilot altitude hold engaged
    MasterCautionIconSource = 109,        // icon source of the master caution/warning lamps; value unused
    AutopilotGlideslopeHold = 111,        // autopilot glideslope hold engaged
    AutopilotApproachHold = 112,          // autopilot approach hold engaged
    AutopilotThirdLateralHold = 113,      // further autopilot lateral hold flag
    YawDamper = 114,                      // yaw damper, 0 = off
    AutopilotAirspeedHold = 115,          // autopilot airspeed hold engaged
    AutopilotAirspeedHoldKnots = 116,     // autopilot airspeed hold value, knots
    AutopilotMachHold = 117,              // autopilot Mach hold engaged
    AutopilotMachHoldValue = 118,         // autopilot Mach hold value, Mach number
    AutopilotVerticalSpeedHoldValue = 120,// autopilot vertical speed hold value
    AutothrottleArmed = 123,              // autothrottle armed
    TogaActive = 124,                     // takeoff/go-around power active
    Engine1ThrustLever = 128,             // thrust lever position, engine 1
    Engine1FuelControlLever = 130,        // engine 1 fuel control lever: 0 = cut off, 16384 = open
    MasterCautionInputA = 135,            // master caution input, compared with 10 (condition A)
    Engine2ThrustLever = 163,             // thrust lever position, engine 2
    Engine2FuelControlLever = 165,        // engine 2 fuel control lever: 0 = cut off, 16384 = open
    Engine2SoundCautionInput = 170,       // engine 2 input: vs 100 for propeller sound, vs 10 for master caution (condition B)
    Engine3FuelControlLever = 200,        // engine 3 fuel control lever: 0 = cut off, 16384 = open
    OilQuantity = 270,                    // oil quantity
    CentreTankCapacityGallons = 290,      // centre tank capacity, gallons
    LeftMainTankCapacityGallons = 292,    // left main tank capacity, gallons
    RightMainTankCapacityGallons = 298,   // right main tank capacity, gallons
    RightTankFuelGallons = 303,           // right tank fuel quantity, gallons
    LeftTankFuelGallons = 304,            // left tank fuel quantity, gallons
    CentreTankFuelGallons = 305,          // centre tank fuel quantity, gallons
    FuelWeightPerGallonPounds = 306,      // fuel weight per gallon, pounds
    ParkingBrake = 323,                   // parking brake position, > 32000 = set
    Mfd1IconInput = 324,                  // icon input of the first multi-function display
    SpeedBrakeArmed = 325,                // speed brake armed, > 0 = armed
    MasterCautionInputC = 326,            // master caution input, compared with 15000 and 0 (condition C)
    TrailingEdgeFlaps = 329,              // trailing-edge flap position, 0 (up) .. 16383
    GearPosition = 331,                   // landing gear position, 0 fully up .. 16383 fully down
    NoseGearPosition = 332,               // nose gear position, 0 .. 16383
    LeftGearPosition = 333,               // left gear position, 0 .. 16383
    RightGearPosition = 334,              // right gear position, 0 .. 16383
    UnitsKilograms = 335,                 // weight units: 0 = pounds, non-zero = kilograms
    SimulationRate = 336,                 // simulation rate, 1.0 = real time
    FuelPanelDialSource = 341,            // source of the fuel panel needle dial
    WindSpeed = 343,                      // wind speed (x 2.2369 for the HSI readout; sampled for windshear)
    WindDirection = 344,                  // wind direction, degrees
    TotalAirTemperatureRaw = 350,         // total air temperature; value x 256 = degrees C as read out
    MarkerBeacon = 354,                   // marker beacon: 0 none, 1 outer, 2 middle, 3 inner
    BatterySwitch = 363,                  // battery switch, 0/1
    AltimeterUnusedLookup = 364,          // looked up by the altimeter, value unused
    AntiCollisionLight = 368,             // anti-collision light, 0/1
    TaxiLight = 369,                      // taxi light, 0/1
    Mfd2IconInput = 375,                  // icon input of the second multi-function display
    RmiNeedle1VorBearing = 550,           // VOR relative bearing for the first RMI needle, degrees
    GroundSpeedRaw = 551,                 // ground speed; x 0.59 = knots
    Engine1OilTemperature = 561,          // oil temperature, engine 1
    Engine1OilPressure = 562,             // oil pressure, engine 1
    Engine1StarterEngaged = 563,          // starter engaged, engine 1
    Engine1Egt = 567,                     // exhaust gas temperature, engine 1
    Engine2OilTemperature = 571,          // oil temperature, engine 2
    Engine2OilPressure = 572,             // oil pressure, engine 2
    Engine2StarterEngaged = 573,          // starter engaged, engine 2
    Engine2Egt = 577,                     // exhaust gas temperature, engine 2
    Engine3OilTemperature = 581,          // oil temperature, engine 3
    Engine3OilPressure = 582,             // oil pressure, engine 3
    Engine3StarterEngaged = 583,          // starter engaged, engine 3
    Engine3Egt = 587,                     // exhaust gas temperature, engine 3
    RadioAltitudeMetres = 614,            // radio altitude, metres
    Com25KhzSpacing = 618,                // COM spacing, non-zero = 25 kHz steps
    NavigationLights = 619,               // navigation lights, 0/1
    LogoLight = 620,                      // logo light, 0/1
    WingLights = 621,                     // wing lights, 0/1
    Engine1N1Percent = 624,               // N1, engine 1, percent
    Engine1N2Percent = 625,               // N2, engine 1, percent
    Engine1FuelFlow = 638,                // fuel flow, engine 1
    Engine1ReverserPosition = 641,        // thrust reverser position, engine 1; > 1e-6 = unlocked
    Engine1Vibration = 642,               // vibration, engine 1
    Engine2N1Percent = 643,               // N1, engine 2, percent
    Engine2N2Percent = 644,               // N2, engine 2, percent
    Engine2FuelFlow = 657,                // fuel flow, engine 2
    Engine2ReverserPosition = 660,        // thrust reverser position, engine 2; > 1e-6 = unlocked
    Engine2Vibration = 661,               // vibration, engine 2
    Engine3N1Percent = 662,               // N1, engine 3, percent
    Engine3N2Percent = 663,               // N2, engine 3, percent
    Engine3FuelFlow = 676,                // fuel flow, engine 3
    AvionicsMasterSwitch = 740,           // avionics master switch, 0/1
    AutobrakeSetting = 743,               // autobrake setting, integer 0 (RTO) .. 5 (max), low 32 bits
    PanelPower = 753,                     // panel electrical power, > 0 = powered
    DisplayPower = 755,                   // display power, non-zero = on
    ElectricalSupply1 = 761,              // electrical supply value 1; < 25 = lost
    ElectricalSupply2 = 763,              // electrical supply value 2; < 25 = lost
    ElevatorTrim = 783,                   // elevator trim, -16383 .. 16383
    Mfd2FuelQuantity = 791,               // fuel quantity shown on the second multi-function display
    FlightDirectorOn = 792,               // flight director on
    FlightDirectorPitch = 793,            // flight director pitch command, degrees (as PitchAttitude)
    FlightDirectorBank = 794,             // flight director bank command, degrees (as BankAngle)
    Mfd1TotalAirTemperature = 800,        // total air temperature shown on the first multi-function display
    FlightControlsAnnunciatorInput = 824, // flight-controls annunciator input, > 0 counts
    GroundSpeedMetresPerSecond = 832,     // ground speed, m/s; x 1.936 = knots
    GpsWaypointDistanceMetres = 835,      // GPS distance to waypoint, metres
    GpsWaypointBearingRadians = 836,      // GPS bearing to waypoint, radians; 0 = no waypoint
    GpsCrossTrackDeviation = 837,         // GPS cross-track deviation
    GpsDesiredCourseRadians = 838,        // GPS desired course, radians
    GpsWaypointIdent = 839,               // GPS waypoint identifier, text (address of host string)
    GpsDrivesNav1 = 848,                  // GPS drives the NAV1 course
    Nav1IsLocalizer = 858,                // NAV1 tuned to a localizer
    Engine1StartStateIcon = 895,          // engine 1 flag of the start-state icon, exactly 1.0 tested
    Engine2StartStateIcon = 896,          // engine 2 flag of the start-state icon
    Engine3StartStateIcon = 897,          // engine 3 flag of the start-state icon
};

// Key events sent with trigger_key_event or named by a mouse rectangle child.
// The value sent is 0 unless stated; "mouse rectangle" means the host sends it on a click.
enum class KeyEvent : uint32_t {
    GroundSpeedBrakeLogic = 0x10000,           // ground speed-brake logic: on ground with both N1 <= 0; also cabin sign switches
    StrobeLightSwitch = 0x10018,               // strobe light switch
    GearLever = 0x10022,                       // landing gear lever (mouse rectangle)
    AutopilotMasterToggle = 0x1002C,           // autopilot master toggle
    AutolandTouchdownBatchA = 0x10034,         // auto-land touchdown batch
    AutolandRolloutFlapUpperBand = 0x1003B,    // auto-land roll-out batch; flap dial upper band
    AutolandStartBatchA = 0x1003F,             // auto-land start batch
    AutolandBelow500Batch = 0x10041,           // auto-land below-500 batch
    AutolandBelow400FlapLowerBand = 0x10043,   // auto-land below-400 batch; flap dial lower band
    AutolandTouchdownBatchB = 0x10044,         // auto-land touchdown batch
    TransponderLeftKnobRightHalf = 0x10073,    // transponder code change, left knob right half (mouse rectangle)
    TransponderLeftKnobLeftHalf = 0x10074,     // transponder code change, left knob left half (mouse rectangle)
    TransponderRightKnobRightHalf = 0x10075,   // transponder code change, right knob right half (mouse rectangle)
    TransponderRightKnobLeftHalf = 0x10076,    // transponder code change, right knob left half (mouse rectangle)
    ClockHoursAdjust = 0x1007A,                // clock hours (mouse rectangle)
    ClockMinutesAdjust = 0x1007C,              // clock minutes (mouse rectangle)
    Nav1CourseDecrease = 0x1007E,              // NAV1 course decrease; value 0, or mouse rectangle
    Nav1CourseIncrease = 0x1007F,              // NAV1 course increase; value 0, or mouse rectangle
    HydraulicAllPumpsLow = 0x1009F,            // sent while all four hydraulic pumps are low
    HydraulicAllPumpsLowOnGround = 0x100A0,    // sent while all four hydraulic pumps are low and on the ground
    Com1ActiveFrequencySet = 0x100AB,          // set COM1 active frequency (transfer); value BCD frequency
    Nav1ActiveFrequencySet = 0x100AC,          // set NAV1 active frequency (transfer); value BCD frequency
    Nav2ActiveFrequencySet = 0x100AD,          // set NAV2 active frequency (transfer); value BCD frequency
    GroundPowerRollingPair = 0x100B9,          // sent with GroundPowerRolling by the turboprop master switch
    ApproachHoldToggle = 0x100BC,              // approach hold toggle (mouse rectangle)
    AutolandStartBatchB = 0x100BD,             // auto-land start batch
    Nav1LockToggle = 0x100C1,                  // NAV1 lock toggle (mouse rectangle)
    PanelLightsKnob = 0x100D6,                 // panel lights knob
    LandingLightsSwitch = 0x100D7,             // landing lights switch
    GroundPowerRollingEnd = 0x100D8,           // sent once 18 ticks after the last GroundPowerRolling
    FlapDialMiddleRight = 0x100DE,             // flap dial, middle-right area (repeating)
    FlapDialMiddleLeft = 0x100DF,              // flap dial, middle-left area (repeating)
    FlapIndicatorInit = 0x100E0,               // sent by the flap indicator at every initialise; value 4
    AutolandBelow20Batch = 0x100FF,            // auto-land below-20 batch
    AutolandStartBatchC = 0x10100,             // auto-land start batch
    YawDamperSwitch = 0x10101,                 // yaw damper switch
    HeadingHoldToggle = 0x10106,               // heading hold toggle (mouse rectangle)
    AutolandStartBatchD = 0x1010E,             // auto-land start batch
    VerticalModeZeroVsSetting = 0x10110,       // sent while V/S or level change is flown with a zero V/S setting
    OnGroundRefresh = 0x10116,                 // sent on every refresh while on the ground
    VerticalModeNonZeroVsSetting = 0x10118,    // sent while V/S or level change is flown with a non-zero V/S setting
    AutothrottleArmToggle = 0x10144,           // autothrottle arm toggle; value 0 (auto-land sends 1 and 0)
    TogaSpeedAtOrBelowAirspeed = 0x10145,      // sent while TO/GA active and speed setting <= indicated airspeed
    ChecklistStrip = 0x10154,                  // checklist strip (mouse rectangle)
    SelectedHeadingIncrease = 0x10157,         // selected heading increase (mouse rectangle)
    SelectedHeadingDecrease = 0x10158,         // selected heading decrease (mouse rectangle)
    BarometricSettingIncrease = 0x1015B,       // barometric setting, altimeter knob increase side (mouse rectangle)
    BarometricSettingDecrease = 0x1015C,       // barometric setting, altimeter knob decrease side (mouse rectangle)
    FuelFeedBothTanks = 0x1015F,               // fuel feed from both tanks
    FuelFeedLeftTank = 0x10160,                // fuel feed from the left tank
    FuelFeedRightTank = 0x10161,               // fuel feed from the right tank
    AirspeedKnobIncrease = 0x10168,            // airspeed indicator knob, increase side
    AirspeedKnobDecrease = 0x10169,            // airspeed indicator knob, decrease side
    OverheadPanelWindowButton = 0x10176,       // overhead panel window button (mouse rectangle)
    GroundCallButton = 0x10177,                // ground call button
    FuelBoostPanelWindowButton = 0x10178,      // fuel boost panel window button (mouse rectangle)
    HydraulicPanelWindowButton = 0x10179,      // hydraulic panel window button (mouse rectangle)
    AntiIcePanelWindowButton = 0x1017A,        // anti-ice panel window button (mouse rectangle)
    MachHoldValueIncrease = 0x1017C,           // Mach hold value increase
    MachHoldValueDecrease = 0x1017D,           // Mach hold value decrease
    Engine1FuelControlLeverSet = 0x1017F,      // set engine 1 fuel control lever; value 0 (cut off) or 16384 (open)
    Engine2FuelControlLeverSet = 0x10180,      // set engine 2 fuel control lever; value 0 or 16384
    Engine3FuelControlLeverSet = 0x10181,      // set engine 3 fuel control lever; value 0 or 16384
    Engine1StartSwitchOffOrIgnition = 0x10189, // engine 1 start switch at OFF, LOW IGN or FLT, every refresh
    Engine2StartSwitchOffOrIgnition = 0x1018F, // engine 2 start switch at OFF, LOW IGN or FLT, every refresh
    GroundPowerRolling = 0x101C8,              // every update while master bar at ground power and airspeed > 5 kt
    EngineAntiIceOn = 0x101ED,                 // engine anti-ice on, every refresh
    EngineAntiIceOff = 0x101EE,                // engine anti-ice off, every refresh
    AutopilotVerticalSpeedSet = 0x101F4,       // autopilot vertical speed reference; value feet per minute
    AutopilotAirspeedSet = 0x101F5,            // autopilot airspeed hold value; value knots
    AdfExtendedFrequencySet = 0x101FF,         // ADF extended frequency set; value BCD of 100 x thousands + tenths
    AutolandBelow600BatchA = 0x1020B,          // auto-land below-600 batch
    AutolandRolloutBatchA = 0x1020C,           // auto-land roll-out batch
    GroundSpeedBrakeReverserUnlocked = 0x10210,// ground speed-brake logic: on ground, a reverser unlocked, an engine running
    GroundSpeedBrakeThrustAdvanced = 0x10211,  // ground speed-brake logic: on ground, no reverser, engine running, thrust lever > 1000; also auto-land start/roll-out batches
    AutolandStartBatchE = 0x10212,             // auto-land start batch
    AutolandRolloutBatchB = 0x10213,           // auto-land roll-out batch
    AutolandBelow600BatchB = 0x10216,          // auto-land below-600 batch
    HydraulicSystemBPumpsLow = 0x10217,        // sent while both pumps of hydraulic system B are low
    PitotHeatOn = 0x10218,                     // pitot heat on, every refresh while both pitot switches are on
    PitotHeatOff = 0x10219,                    // pitot heat off, every refresh otherwise
    AutolandBelow400Batch = 0x10220,           // auto-land below-400 batch
    AltitudeHoldOn = 0x10237,                  // altitude hold on
    AltitudeHoldOff = 0x10238,                 // altitude hold off
    AutopilotAltitudeReference = 0x10239,      // autopilot altitude reference, sent once at install; value feet
    AutolandStartBatchF = 0x1023A,             // auto-land start batch
    MachHoldOn = 0x1023D,                      // Mach hold on
    MachHoldOff = 0x1023E,                     // Mach hold off
    AirspeedHoldOn = 0x10240,                  // airspeed hold on
    AirspeedHoldOff = 0x10241,                 // airspeed hold off
    VerticalSpeedHoldOn = 0x10243,             // vertical speed hold on
    VerticalSpeedHoldOff = 0x10244,            // vertical speed hold off
    AdfFrequencySet = 0x1024A,                 // ADF frequency set; value BCD of hundreds, tens, units and 0
    AdfFrequencySetAlt = 0x1024B,              // ADF frequency set, second form; same value as AdfFrequencySet
    AltitudeHoldTarget = 0x1024C,              // altitude hold target; value feet
    AntiCollisionLightSwitch = 0x102BF,        // anti-collision light switch
    TaxiLightSwitch = 0x102C0,                 // taxi light switch
    FlightDirectorToggle = 0x102F0,            // flight director toggle
    AvionicsMasterToggle = 0x102F5,            // avionics master toggle (mouse rectangle)
    AutobrakeStepClockwise = 0x102FA,          // autobrake selector one step clockwise (mouse rectangle)
    AutobrakeStepAnticlockwise = 0x102FB,      // autobrake selector one step anticlockwise (mouse rectangle)
    Engine1StarterGround = 0x102FC,            // engine 1 starter, every refresh while start switch at GRD with power
    Engine2StarterGround = 0x102FD,            // engine 2 starter, every refresh while start switch at GRD with power
    BatterySwitchToggle = 0x10346,             // battery switch
    GpsDrivesNav1Toggle = 0x10347,             // GPS drives NAV1 toggle (mouse rectangle)
    LogoLightSwitch = 0x10348,                 // logo light switch
    WingLightSwitch = 0x1034A,                 // wing light switch
    NavigationLightSwitch = 0x1034B,           // navigation light switch
};

}  // namespace gauge
